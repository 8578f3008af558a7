#pragma once
// A resource set of flat-colour pictures in both modes, at the sizes of the
// real artwork, so that a composed frame can be checked region by region.
// Every PNG picture is one colour of its own (FixtureColour); the focus frame
// is white with a square bracket of FIXTURE_BRACKET in each corner.

#include <cstdint>

constexpr uint32_t FIXTURE_BRACKET = 0x00E0C010;  // pixel value, 0x00RRGGBB

// Registers the set once per process; later calls do nothing.
void RegisterFixtureArt();
// The colour of the picture with this resource id (low or high resolution).
uint32_t FixtureColour(int id);
// Side of the corner brackets of the focus frame of side frameSide.
int FixtureBracketSide(int frameSide);
