#pragma once
// What holds of the game record between two commands, once every move has
// ended. The soak test asks after every event; builds with checks (debug
// builds, and the sanitizer build through ZOLT_CHECKS) ask after every
// message the game window handles and stop at the first fault.

#include <string>

#if defined(ZOLT_CHECKS) || !defined(NDEBUG)
constexpr bool GAME_STATE_CHECKS = true;
#else
constexpr bool GAME_STATE_CHECKS = false;
#endif

// The first fault found, in words; empty when the record is sound: cell
// codes, the block count, no animation left running, the undo depth and the
// redo count, the cursor's range and, in move mode, the selected cell on the
// board and, once the title is gone, the aim.
std::string GameStateFault();

// Writes the fault, naming the message after which it was found, to standard
// error and aborts; does nothing when the record is sound.
void AssertGameState(unsigned message);
