#pragma once
// The game in words, for a player who does not see the screen: where the play
// stands, where the focus is, what each move did and, when asked, the whole
// board. The screen never shows any of it; hosts that can pass it on do.

#include <string>

#include "engine/gamestate.h"

// The status line and the blocks left, "Level 3 - 2 moves - fewest 5; 6
// blocks left", or how to start while the title is shown.
std::string DescribeStatus();
// "red block, column 3, row 5"; "tool: undo"; in move mode the block and
// where it is aimed. Columns and rows count from 1 at the top left wall.
std::string DescribeFocus();
// Row by row from the top, runs of one kind counted: "row 2: wall, 3 empty,
// red, 3 empty, wall".
std::string DescribeBoard();

// Plays a move with make (the player's, or one made again), told as one
// result once it ends, lead first: "red slides 2 right and falls; 2 red
// vanish; 4 blocks left". Nothing is told while it runs. Returns make's.
bool TellMove(const BlockMove& move, bool (*make)(const BlockMove&), const char* lead = "");
// The focus the next frame shows is a hint's: told as one.
void TellHint();

// Tells the host what changed since the last time: the result of a move or
// a command, the status, the focus. Called after each frame of the game.
void NarrateChanges();
