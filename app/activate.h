#pragma once
// What activating the focused item does: select a block, execute the aimed
// move, or run one of the five tool commands.

// The help text, also shown by the menu's Help command.
extern const char* const HELP_TEXT;

// Shows the help text, captioned "Help", owned by the game window.
void ShowHelp();

// Acts on the focus of the most recently composed frame. The caller repaints
// afterwards and runs the lone-block check.
void Activate();
