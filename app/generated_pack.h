#pragma once
// A generated pack in play (zolt --pack N): the 64 levels of zolt-solve
// --pack N, made while the game runs. Levels are made a slice at a time in
// idle moments; a level wanted before it is made is waited for with frames
// between slices, as a long hint is, and the status tells how far it is.

#include <cstdint>
#include <string>

constexpr int64_t MOST_PACK_NUMBER = 2147483647;

// Makes pack number (1 to MOST_PACK_NUMBER) the level table, its progress and
// bests kept under value names of its own.
void UseGeneratedPack(uint32_t number);

// A slice of the idle work; true while levels are still to be made.
bool MakePackLevels();

// For the status: the pack's number (0: no generated pack in play), how
// many of its levels are made, and the level being waited for (-1: none).
struct PackMaking {
    uint32_t Number = 0;
    int Made = 0;
    int Waiting = -1;
};
PackMaking GeneratedPackState();

// The levels made so far as a pack file's text.
std::string GeneratedPackText();
