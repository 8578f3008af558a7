#pragma once
// Moving between levels and taking moves back. Every command repaints,
// except a refused NextLevel.

// After a solved level: the next one, or the last one afresh after the
// completion message.
void AdvanceLevel();
void PreviousLevel();
// Forward to a level already reached; refused with a message otherwise.
void NextLevel();
void RestartLevel();

// Saves the board before a move into the slot at UndoDepth.
void PushUndo();
// Keeps the pushed board for undo after a move that left blocks: UndoDepth
// grows by one up to 1999, after which the last slot is overwritten.
void CommitUndo();
void UndoMove();
