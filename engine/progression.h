#pragma once
// Moving between levels and taking moves back. Every command repaints,
// except a refused NextLevel.

#include "engine/gamestate.h"

// After a solved level: the next one, or the last one afresh after the
// completion message.
void AdvanceLevel();
void PreviousLevel();
// Forward to a level already reached; refused with a message otherwise.
void NextLevel();
void RestartLevel();
// Straight to a level already reached, as the page's list offers them;
// refused with NextLevel's message otherwise.
void GoToLevel(int index);

// A move of the player's: the board is saved for undo, the move played and,
// when it left blocks, kept for undo. The redo list empties. True when the
// move cleared the board; the line's length is then kept as the level's best.
bool MakeMove(const BlockMove& move);

// Saves the board before a move into the slot at UndoDepth.
void PushUndo();
// Keeps the pushed board for undo after a move that left blocks: UndoDepth
// grows by one up to 1999, after which the last slot is overwritten.
void CommitUndo();
void UndoMove();
// Makes the last undone move again, animated as it was, and ends move mode;
// only repaints when there is none.
void RedoMove();
