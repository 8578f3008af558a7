#pragma once
// Levels: the built-in table, the level-string reader, loading and start-up.

#include "engine/gamestate.h"

extern const char* const BuiltinLevels[LEVEL_COUNT];
// The levels in play: the built-in ones unless a level pack replaces them.
extern const char* const* LevelTable;

// Reads a level string into board over what it holds. Digits 1-9 write that
// many walls, '#' an empty cell, 'a'-'h' colours 1-8, '/' starts the next row;
// anything else is skipped. Cells beyond the 9th of a row and rows beyond the
// 9th are dropped: nothing outside the board is written.
void ReadLevelString(const char* text, Board& board);

int32_t CountBlocks(const Board& board);

// Reads level index into the board and resets the per-level state; an index
// at or above LevelCount reads nothing. The caller sets CurrentLevel.
void LoadLevel(int index);
// Resumes at the highest level reached and composes the first frame.
void StartGame();
