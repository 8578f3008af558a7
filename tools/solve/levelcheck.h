#pragma once
// Checks text in the level format before anything reads it into the board,
// so that level packs and the solver can turn bad input away with a reason.

#include <array>
#include <string>

#include "engine/gamestate.h"

// True when text is a well-formed level: only the characters 1-9, #, a-h
// and /, exactly 9 rows of exactly 9 cells, every border cell a wall. On
// failure *error (when given) gets a one-line reason.
bool ValidateLevelString(const char* text, std::string* error);

// Validates text and reads it with the engine's own reader into *board.
bool ParseLevelString(const char* text, ::Board* board, std::string* error);

// The level format of a board with walled border, each run of walls written
// greedily: 9 for a whole row, 71 for eight, the digit itself below that.
std::string EncodeLevel(const ::Board& board);

struct LevelFacts {
    int Blocks = 0;
    int Colours = 0;
    int Walls = 0;
    int Empties = 0;
    std::array<int, COLOUR_COUNT + 1> PerColour{};  // index = colour code
    bool Settled = true;                            // no block over an empty cell, no touching pair
};

LevelFacts DescribeBoard(const ::Board& board);
