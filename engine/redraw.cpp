/*
 * Holds the two presentation hooks and calls them when a frame is wanted.
 */
#include "engine/redraw.h"

#include "engine/gamestate.h"

namespace {
PresentHook RedrawHook = nullptr;
PresentHook ComposeHook = nullptr;

PresentHook Replace(PresentHook* slot, PresentHook hook) {
    PresentHook previous = *slot;
    *slot = hook;
    return previous;
}
}  // namespace

void Redraw() {
    if (RedrawHook) {
        RedrawHook();
        return;
    }
    // Loops waiting on a running flag end after this one call; an installed hook has to see to the
    // flags itself.
    Game.FallRunning = false;
    Game.SlideRightRunning = false;
    Game.SlideLeftRunning = false;
    Game.EraseRunning = false;
}

PresentHook SetRedrawHook(PresentHook hook) { return Replace(&RedrawHook, hook); }

void ComposeStartFrame() {
    if (ComposeHook) ComposeHook();
}

PresentHook SetComposeHook(PresentHook hook) { return Replace(&ComposeHook, hook); }
