#pragma once
// The engine's way out to the presentation. The presentation installs its
// hooks; without them the engine runs headless.

using PresentHook = void (*)();

// Composes and shows one frame, advancing the running animation by one step.
// Without a hook the running animation ends at once: the engine completes
// each step just as it would after the last frame.
void Redraw();
PresentHook SetRedrawHook(PresentHook hook);  // returns the previous hook

// Composes the first frame into the back buffer without showing it; nothing
// without a hook.
void ComposeStartFrame();
PresentHook SetComposeHook(PresentHook hook);
