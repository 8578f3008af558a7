#pragma once
// The level format in one place: one tokenizer under the lenient reader the
// game loads its table with, the strict check that level packs and the solver
// turn bad input away with, and the encoder.

#include <array>
#include <string>

#include "engine/gamestate.h"

// Reads a level string into *board over what it holds. Digits 1-9 write that
// many walls, '#' an empty cell, 'a'-'h' colours 1-8, '/' starts the next row;
// anything else is skipped. Cells beyond the 9th of a row and rows beyond the
// 9th are dropped: nothing outside the board is written.
void ReadLevelString(const char* text, Board* board);

// True when text is a well-formed level: only the characters 1-9, #, a-h
// and /, exactly 9 rows of exactly 9 cells, every border cell a wall. On
// failure *error (when given) gets a one-line reason.
bool ValidateLevelString(const char* text, std::string* error);

// Validates text and reads it with ReadLevelString into *board; a bad text
// leaves *board alone.
bool ParseLevelString(const char* text, ::Board* board, std::string* error);

// The board a level string gives, as ReadLevelString reads it.
::Board LevelBoard(const char* text);
// The board of built-in level index (0 to LEVEL_COUNT - 1), as the game loads it.
::Board BuiltinBoard(int index);

// The level format of a board with walled border, each run of walls written
// greedily: 9 for a whole row, 71 for eight, the digit itself below that.
std::string EncodeLevel(const ::Board& board);

struct LevelFacts {
    int Blocks = 0;
    int Colours = 0;
    int Walls = 0;
    int Empties = 0;
    std::array<int, COLOUR_COUNT + 1> PerColour{};  // index = colour code
    bool Settled = true;                            // IsSettled (engine/rules.h)
};

LevelFacts DescribeBoard(const ::Board& board);
