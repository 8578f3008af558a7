#pragma once
// Fills, frames and text for the shell's own drawing: fills go straight to
// the bitmap's pixels, text through a context on the same bitmap.

#include "platform/gdi.h"
#include "platform/ui/window.h"

// A length of the low-resolution screen in this screen's pixels.
inline int Px(int pixels) { return pixels * ScreenScale(); }

// The shell's colours.
constexpr COLORREF SHELL_BLACK = RGB(0, 0, 0);
constexpr COLORREF SHELL_WHITE = RGB(255, 255, 255);
constexpr COLORREF SHELL_GREY = RGB(128, 128, 128);
constexpr COLORREF SHELL_HIGHLIGHT = RGB(16, 56, 140);  // a pressed button, a picked item

class Painter {
public:
    Painter(HBITMAP target, HDC dc) : m_Pixels(BitmapPixels(target)), m_Dc(dc) {}

    void Fill(RECT rect, COLORREF colour);
    void Frame(RECT rect, COLORREF colour, int thickness);
    void Gradient(RECT rect, COLORREF top, COLORREF bottom);
    void Disc(int centreX, int centreY, int radius, COLORREF colour);
    // A push button's face: light from the top, or the highlight when pressed.
    void ButtonFace(RECT rect, bool pressed, int frameThickness);
    void Text(const char* text, RECT rect, UINT format, COLORREF colour, int height, bool bold);

private:
    void Put(int x, int y, COLORREF colour);
    PixelView m_Pixels;
    HDC m_Dc;
};

// The extent of text laid out within width (broken at spaces when wrap).
SIZE MeasureText(const char* text, int width, int height, bool bold, bool wrap);
