#pragma once
// Levels: the built-in table, the level-string reader, loading and start-up.

#include "engine/gamestate.h"

extern const char* const BuiltinLevels[LEVEL_COUNT];
// The levels in play: the built-in ones unless a level pack replaces them.
extern const char* const* LevelTable;

int32_t CountBlocks(const Board& board);

// Reads level index into the board and resets the per-level state; an index
// at or above LevelCount reads nothing. The caller sets CurrentLevel.
void LoadLevel(int index);
// Resumes at the highest level reached and composes the first frame.
void StartGame();
// Takes up a higher level that another running copy stored (another tab of
// the page): the highest level reached only grows.
void CatchUpWithStore();
