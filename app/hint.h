#pragma once
// The hint: the first move of a shortest solution from the board, shown as
// the player would select and aim it; or a message when there is none.

#include "platform/wintypes.h"

constexpr const char* NO_SOLUTION_TEXT = "No solution from here. Undo or restart the level.";
constexpr const char* UNDECIDED_TEXT =
    "No hint: the search gave up before it could tell whether this board can be solved.";

// Enters move mode on the hinted block, aimed at the hinted distance, and
// repaints window; the move is the player's to make. A search longer than
// a slice shows a frame after each slice, as a move's animation does, so
// the hint may come some frames later and input waits meanwhile.
void ShowHint(HWND window);
