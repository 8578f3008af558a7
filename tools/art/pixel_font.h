#pragma once
// A bold pixel typeface for the small set's text: capitals 7 pixels high,
// stems 2 pixels wide, one pixel between letters. It holds only the letters
// the pictures use.

#include <string>

#include "tools/art/canvas.h"

constexpr int PIXEL_CAP_HEIGHT = 7;

// Width of text in pixels.
int PixelTextWidth(const std::string& text);
// Draws text with the top of its capitals at row y.
void DrawPixelText(Canvas& c, const std::string& text, int x, int y, Rgb ink);
