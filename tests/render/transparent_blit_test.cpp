// The transparent copy: key pixels of the source leave the destination showing.

#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "render/transparent_blit.h"

namespace {

constexpr uint32_t KEY = 0x00FFFFFF;
constexpr uint32_t INK = 0x00E0C010;
constexpr uint32_t BELOW = 0x00336699;

TEST(TransparentBlit, KeyPixelsKeepTheDestination) {
    // A 4 x 4 source, ink on its diagonal and in one near-key pixel, key elsewhere.
    uint32_t source[16];
    for (int i = 0; i < 16; ++i) source[i] = i % 5 == 0 ? INK : KEY;
    source[1] = 0x00FFFFFE;
    HBITMAP sourceBitmap = CreateBitmap(4, 4, 1, 32, source);
    HBITMAP target = CreateBitmap(8, 8, 1, 32, nullptr);
    HDC dest = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dest, target);
    SetBkColor(dest, RGB(1, 2, 3));
    SetTextColor(dest, RGB(4, 5, 6));
    PixelView pixels = BitmapPixels(target);
    for (int i = 0; i < 64; ++i) pixels.Pixels[i] = BELOW;
    int objects = LiveGdiObjectCount();

    // Placed at (5, 6): its last columns and rows fall outside and are clipped.
    TransparentBlit(dest, sourceBitmap, 5, 6, 4, 4, RGB(255, 255, 255));

    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            int sx = x - 5, sy = y - 6;
            bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
            uint32_t want = BELOW;
            if (inside && source[sy * 4 + sx] != KEY) want = source[sy * 4 + sx];
            EXPECT_EQ(pixels.Pixels[y * pixels.Stride + x], want) << x << ", " << y;
        }
    }
    EXPECT_EQ(GetBkColor(dest), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dest), RGB(0, 0, 0));
    EXPECT_EQ(LiveGdiObjectCount(), objects);
    SelectObject(dest, old);
    DeleteDC(dest);
    DeleteObject(target);
    DeleteObject(sourceBitmap);
}

}  // namespace
