#pragma once
// The pixel memory a session of the game holds, measured in process: every
// bitmap's storage (the screen, the windows' surfaces, the back buffer, the
// pictures and their masks, what the drawing layer keeps for reuse) at its
// largest over the session, and the undo store.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

struct SessionMemory {
    size_t Bitmaps;
    size_t UndoStore;
    size_t Total() const { return Bitmaps + UndoStore; }
};

// Plays keys (virtual-key codes, one at each wait for input) on a width x
// height screen; message boxes take their default answer.
SessionMemory MeasureSessionMemory(int width, int height, const std::vector<UINT>& keys);
