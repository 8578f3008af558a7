#pragma once
// The two display modes and every pixel metric of the frame.

#include "platform/wintypes.h"

constexpr int HIRES_MIN_WIDTH = 480;

// 1 in low resolution, 2 in high: the factor of every full-size picture.
int PictureScale();
// Sets HiRes from the horizontal resolution reported by a context of the screen.
void DetectResolutionFrom(HDC screenContext);
// Writes every metric of the current mode and the three origins for a client
// area of width x height.
void ComputeLayoutFor(int width, int height);
