#pragma once
// Composition of one whole frame into the back buffer, in two halves: the
// frame's jobs on the game (the focus resolved, the aimed move walked, the
// animation advanced), then its pixels, which may be drawn later or never.

#include "engine/focus.h"
#include "engine/gamestate.h"
#include "platform/wintypes.h"

struct MemSurface;

// Client x of grid column col and y of grid row row (row 9 is the tool row),
// in the layout of state, or of the game now.
int CellX(const GameState& state, int col);
int CellY(const GameState& state, int row);
int CellX(int col);
int CellY(int row);

// Copies the width x height rectangle at (srcX, srcY) of surface to (x, y) of the back buffer.
void BlitToBackBuffer(int x, int y, int width, int height, const MemSurface& surface, int srcX,
                      int srcY);
// The opt-in ways of drawing a frame beyond the device's own look.
struct FrameLook {
    bool DarkBoard = false;  // the empty cells in dark tones
};

// What a frame shows: the game as the frame saw it, after the focus and the
// aimed move were resolved and before the animation stepped, and its look.
struct FramePlan {
    GameState State;
    int Label = 0;    // the tool button whose label shows, 0 for none
    MoveTarget Walk;  // the markers of move mode
    FrameLook Look;
};
// Does everything a frame does to the game, and nothing to the back buffer.
FramePlan PlanFrame(const FrameLook& look = {});
// Draws a planned frame into the back buffer.
void DrawFrame(const FramePlan& plan);
// Both: draws one complete frame, resolving the focus and the aimed move and
// advancing the running animation on the way.
void ComposeFrame(const FrameLook& look = {});
// The part of the back buffer where the pixels of two planned frames may
// differ: what a frame changes on a window that shows the one before.
RECT FrameDamage(const FramePlan& before, const FramePlan& after);
