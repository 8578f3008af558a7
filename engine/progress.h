#pragma once
// The highest level reached, kept as the 4-byte binary value "Save" under
// HKEY_CURRENT_USER\Software\Quarndle\Zolt, least significant byte first;
// and beside it the player's best for each level, the binary value "Best",
// one byte a level (the fewest moves it was cleared in, 0 for none).

#include <cstdint>

#include "platform/wintypes.h"

// Stores value, or keeps the stored one when that is higher (another copy
// of the game got further); a failure shows its message and is otherwise
// forgotten.
bool SaveProgress(int32_t value);
// The stored value, or -1 when there is none or it cannot be read.
int32_t LoadProgress();
// Names the values the progress and the bests are kept in ("Save" and "Best"
// unless changed, e.g. by a level pack, which keeps its own). The names must
// outlive the run.
void SetProgressValueName(const char* name);
void SetBestValueName(const char* name);

// A 4-byte value lower than the stored one writes the stored one again.
bool WriteProgressValue(const BYTE* data, DWORD size);
bool ReadProgressValue(BYTE* buffer, DWORD size);

// Reads the stored bests into Game.BestMoves; a store without them, or with
// a value that cannot be read, has none.
void LoadBestMoves();
// Keeps moves as the level's best when it beats the one known (a line of
// more than BEST_MOVES_MAX moves is not kept). Every best another running
// copy stored is kept as well, where it is better, and Game.BestMoves
// learns it. A failure shows the progress's messages.
bool SaveBestMoves(int level, int32_t moves);
