#pragma once
// The game in words, for a player who does not see the screen: where the play
// stands, where the focus is, what each move did and, when asked, the whole
// board. The screen never shows any of it; hosts that can pass it on do.

#include <string>

#include "engine/gamestate.h"

// "Level 3: 6 blocks left", or how to start while the title is shown.
std::string DescribeStatus();
// "red block, column 3, row 5"; "tool: undo"; in move mode the block and
// where it is aimed. Columns and rows count from 1 at the top left wall.
std::string DescribeFocus();
// Row by row from the top, runs of one kind counted: "row 2: wall, 3 empty,
// red, 3 empty, wall".
std::string DescribeBoard();

// What a move is made from, taken before it.
struct MoveStart {
    int32_t Colour = 0;
    int32_t FromCol = 0;
    ::Board Before{};
};
MoveStart StartOfMove();
// After the move: "red slides 2 right and falls; 2 red vanish; 4 blocks left".
std::string DescribeMove(const MoveStart& start);

// A move is being made: nothing is told until it ends with its result.
void BeginMoveNarration();
void EndMoveNarration(const std::string& result);

// Tells the host what changed since the last time: the result of a move or
// a command, the status, the focus. Called after each frame of the game.
void NarrateChanges();
