#pragma once
// Cell pictures: the eight blocks, the wall and the empty cells.

#include "tools/art/canvas.h"

constexpr int ART_COLOURS = 8;
constexpr int ART_WALL = 9;

const char* ColourName(int colour);
// The face colour of block colour 1..8.
Rgb BlockColour(int colour);

// A block of colour 1..8 in the whole-pixel square at (x, y) of side s;
// sunken inverts the bevel.
void DrawBlock(Canvas& c, int x, int y, int s, int colour, bool sunken);
// A raised block of any face, without a symbol.
void DrawPlainBlock(Canvas& c, int x, int y, int s, Rgb face);

// Cell picture of code 0..9: empty (white, or the light grey alternate), block, wall.
Canvas DrawTile(int s, int code, bool alternate);
