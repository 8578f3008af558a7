#pragma once
// Composition of one whole frame into the back buffer.

struct MemSurface;

// Client x of grid column col and y of grid row row (row 9 is the tool row).
int CellX(int col);
int CellY(int row);

// Copies the width x height rectangle at (srcX, srcY) of surface to (x, y) of the back buffer.
void BlitToBackBuffer(int x, int y, int width, int height, const MemSurface& surface, int srcX,
                      int srcY);
// The opt-in ways of drawing a frame beyond the device's own look.
struct FrameLook {
    bool DarkBoard = false;  // the empty cells in dark tones
};

// Draws one complete frame into the back buffer, resolving the focus and the
// aimed move and advancing the running animation on the way.
void ComposeFrame(const FrameLook& look = {});
