/*
 * Plays the given keys through a scripted game and reports the largest bitmap storage seen at a
 * frame, with the fixed size of the undo store.
 */
#include "bench/host/session_memory.h"

#include <algorithm>

#include "engine/gamestate.h"
#include "platform/gdi/objects.h"
#include "platform/ui/window.h"
#include "platform/winuser.h"
#include "tests/app/game_run.h"

namespace {

size_t BitmapBytes() {
    gdi::Table& table = gdi::Objects();
    size_t bytes = table.Pool.KeptBytes();
    // Slots may be empty or hold other objects; bitmaps count by capacity, so spare storage is
    // included.
    for (const gdi::Slot& slot : table.Slots)
        if (slot.Body)
            if (const gdi::Bitmap* bitmap = std::get_if<gdi::Bitmap>(&*slot.Body))
                bytes += bitmap->Pixels.capacity() * sizeof(uint32_t);
    return bytes;
}

}  // namespace

SessionMemory MeasureSessionMemory(int width, int height, const std::vector<UINT>& keys) {
    std::vector<std::function<void()>> steps;
    for (UINT key : keys) {
        // Only A to Z carry a character, in lower case ('C' gives 'c'); other keys queue 0.
        char ch = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : 0;
        steps.push_back([key, ch] { QueueKey(key, ch); });
    }
    size_t most = 0;
    StepsHost host(std::move(steps));
    // The screen as a host is shown it, then everything held.
    host.OnFrame = [&most] {
        ComposeScreen();
        most = std::max(most, BitmapBytes());
    };
    RunGame(width, height, host);
    return SessionMemory{most, sizeof(UndoHistory)};
}
