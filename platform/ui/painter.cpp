/*
 * Draws the shell's shapes by writing pixels straight into a bitmap, and its text through a device
 * context. Frame, Gradient and ButtonFace are built from Fill, and Disc from Put; those two do the
 * clipping, so shapes may reach past the bitmap's edges. Later calls paint over earlier ones, so
 * order matters. MeasureText uses the same text settings as Painter::Text, which lets callers size
 * a rectangle before drawing in it.
 */
#include "platform/ui/painter.h"

#include <algorithm>

namespace {

// COLORREF keeps red in its low byte, while a pixel keeps it in bits 16 to 23: RGB(28, 72, 160)
// becomes 0x1C48A0.
uint32_t ToPixel(COLORREF c) {
    return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

COLORREF Mix(COLORREF a, COLORREF b, int step, int steps) {
    // Multiplies before dividing to keep precision: from 28 to 6 at step 10 of 21 gives 28 - 220 /
    // 21 = 18. The max avoids dividing by zero for a gradient of one row.
    auto channel = [&](int x, int y) { return x + (y - x) * step / std::max(1, steps); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

}  // namespace

void Painter::Put(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= m_Pixels.Width || y >= m_Pixels.Height) return;
    m_Pixels.Pixels[y * m_Pixels.Stride + x] = ToPixel(colour);
}

void Painter::Fill(RECT rect, COLORREF colour) {
    int left = std::max<int>(0, rect.left);
    // Right and bottom are exclusive. A rectangle wholly off one side leaves right below left,
    // which the loop turns into an empty run.
    int right = std::min<int>(m_Pixels.Width, rect.right);
    int top = std::max<int>(0, rect.top);
    int bottom = std::min<int>(m_Pixels.Height, rect.bottom);
    for (int y = top; y < bottom; ++y)
        std::fill(m_Pixels.Pixels + y * m_Pixels.Stride + left,
                  m_Pixels.Pixels + y * m_Pixels.Stride + std::max(left, right), ToPixel(colour));
}

void Painter::Frame(RECT rect, COLORREF colour, int thickness) {
    Fill(RECT{rect.left, rect.top, rect.right, rect.top + thickness}, colour);
    Fill(RECT{rect.left, rect.bottom - thickness, rect.right, rect.bottom}, colour);
    Fill(RECT{rect.left, rect.top, rect.left + thickness, rect.bottom}, colour);
    Fill(RECT{rect.right - thickness, rect.top, rect.right, rect.bottom}, colour);
}

void Painter::Gradient(RECT rect, COLORREF top, COLORREF bottom) {
    int rows = rect.bottom - rect.top;
    for (int i = 0; i < rows; ++i)
        Fill(RECT{rect.left, rect.top + i, rect.right, rect.top + i + 1},
             Mix(top, bottom, i, rows - 1));
}

void Painter::Disc(int centreX, int centreY, int radius, COLORREF colour) {
    // The edge counts as inside, so a disc spans 2 * radius + 1 pixels and radius 0 still draws
    // one.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) Put(centreX + dx, centreY + dy, colour);
}

void Painter::ButtonFace(RECT rect, bool pressed, int frameThickness) {
    if (pressed)
        Fill(rect, SHELL_HIGHLIGHT);
    else
        Gradient(rect, SHELL_WHITE, RGB(214, 214, 214));
    Frame(rect, SHELL_BLACK, frameThickness);
}

void Painter::Text(const char* text, RECT rect, UINT format, COLORREF colour, int height,
                   bool bold) {
    // Every setting is made again on each call and left in the context, so no call depends on the
    // one before.
    SetTextPixelHeight(m_Dc, height);
    SetTextBold(m_Dc, bold);
    SetTextColor(m_Dc, colour);
    SetBkMode(m_Dc, TRANSPARENT);
    DrawText(m_Dc, text, -1, &rect, format);
}

SIZE MeasureText(const char* text, int width, int height, bool bold, bool wrap) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextPixelHeight(dc, height);
    SetTextBold(dc, bold);
    RECT rect{0, 0, width, 0};
    // DT_CALCRECT draws nothing and only adjusts rect, so a temporary context is enough.
    DrawText(dc, text, -1, &rect, DT_CALCRECT | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    DeleteDC(dc);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}
