#pragma once
// Levels: the built-in table, the level-string reader, loading and start-up.

#include "engine/gamestate.h"

extern const char* const BuiltinLevels[LEVEL_COUNT];
// The levels in play: the built-in ones unless a level pack replaces them.
extern const char* const* LevelTable;
// The fewest moves that clear each built-in level (level_fewest.cpp, made
// by the solver), and each level in play's (0 where none is known).
extern const int32_t BuiltinFewestMoves[LEVEL_COUNT];
extern const int32_t* FewestMovesTable;

int32_t CountBlocks(const Board& board);

// Called by LoadLevel before it reads level index of the table, for a table
// whose levels are made while the game runs (a generated pack): it returns
// once the level is there. None by default.
using LevelWaitHook = void (*)(int index);
void SetLevelWaitHook(LevelWaitHook wait);

// Reads level index into the board and resets the per-level state; an index
// at or above LevelCount reads nothing. The caller sets CurrentLevel.
void LoadLevel(int index);
// Resumes at the highest level reached, or at asked where that is a level
// reached already (a host's wish: the level in play before a page reload),
// and composes the first frame.
void StartGame(int asked = -1);
// Whether index is a level of the table the player has reached.
bool LevelReached(int index);
// Takes up a higher level that another running copy stored (another tab of
// the page): the highest level reached only grows.
void CatchUpWithStore();
