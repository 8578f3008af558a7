#pragma once
// A copy that leaves the destination showing through the source's key colour.

#include "platform/wintypes.h"

// Copies the top-left width x height pixels of source to (x, y) of dest; where a
// source pixel has the key colour the destination pixel stays. dest is left with
// background colour white and text colour black.
void TransparentBlit(HDC dest, HBITMAP source, int x, int y, int width, int height, COLORREF key);
// The same copy in six steps through a work copy and a mask, which
// TransparentBlit takes where the system's transparent copy would not give
// the same pixels.
void TransparentBlitInSteps(HDC dest, HBITMAP source, int x, int y, int width, int height,
                            COLORREF key);
