#pragma once
// The rules that change the board during play, all built on MoveStep. Every
// one-cell change is animated through Redraw before it is completed.

#include "engine/gamestate.h"

// Step keywords, compared exactly (case-sensitive).
constexpr const char* STEP_RIGHT = "Right";
constexpr const char* STEP_LEFT = "Left";
constexpr const char* STEP_DOWN = "Down";
constexpr const char* STEP_ERASE = "Erase";

// Moves the block at (col, row) one cell or erases it; does nothing when the
// step does not apply (no block, destination taken or off the board).
void MoveStep(int col, int row, const char* keyword);
// Every block with an empty cell below falls one cell.
void GravityPass();
bool BoardsEqual(const Board& a, const Board& b);
// Erases every block that touches a block of its colour side by side or one
// above the other.
void EraseMatches();
// Falls and erasures until nothing changes.
void SettleBoard();
// Slides the block steps columns, settling after each; the slide ends early
// when a block falls out of the cell the slide last moved into. True when the
// board is empty afterwards.
bool SlideBlock(int col, int row, const char* keyword, int steps);
// Warns, after a pause, when some colour is down to one block.
void CheckLoneBlock();
