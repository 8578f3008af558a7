// The transparent copy: key pixels of the source leave the destination showing,
// and the system's copy it takes where it can draws what the six steps draw.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/gdi.h"
#include "render/transparent_blit.h"
#include "tests/render/transparent_twins.h"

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

// A 16 x 12 destination of many colours, a few of them the keys below and
// some with a top byte that no drawing call writes.
TwinTarget Destination(bool mono = false) {
    TwinTarget t{16, 12, std::vector<uint32_t>(16 * 12), mono};
    for (int i = 0; i < 16 * 12; ++i) {
        uint32_t colour = i % 7 == 0 ? KEY : i % 11 == 0 ? 0 : 0x00010305u * i;
        if (i % 13 == 0) colour |= 0xA5000000;
        t.Pixels[i] = mono ? (i % 3 ? KEY : 0) : colour;
    }
    return t;
}

// 6 x 5 pictures: key, ink, near-key, black and top-byte pixels; a
// monochrome one; one all key.
std::vector<HBITMAP> Pictures() {
    std::vector<uint32_t> mixed(30), plain(30, KEY);
    for (int i = 0; i < 30; ++i) {
        const uint32_t palette[] = {KEY, INK, 0x00FFFFFE, 0, 0xFF102030, KEY, 0x00102030};
        mixed[i] = palette[(i * 5 + i / 6) % 7];
    }
    HBITMAP mono = CreateBitmap(6, 5, 1, 1, nullptr);
    PixelView bits = BitmapPixels(mono);
    for (int i = 0; i < 30; ++i) bits.Pixels[i] = (i * 7) % 3 ? KEY : 0;
    return {CreateBitmap(6, 5, 1, 32, mixed.data()), mono, CreateBitmap(6, 5, 1, 32, plain.data())};
}

TEST(TransparentBlit, DrawsWhatTheSixStepsDrawInEveryCase) {
    // White (some pixels), black (also what lies past the source in the
    // steps' work copy), a colour only top-byte pixels come near, one nothing
    // has, and white again with a top byte of its own.
    const COLORREF keys[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0x30, 0x20, 0x10), RGB(1, 1, 1),
                             0x02FFFFFF};
    // Inside; cut at each border and corner; wholly outside on each side; far off.
    const POINT places[] = {{5, 4},  {-2, 3},      {4, -2},      {13, 3}, {4, 10}, {-3, -3},
                            {13, 9}, {-3, 9},      {13, -3},     {-6, 3}, {16, 3}, {4, -5},
                            {4, 12}, {INT_MIN, 4}, {4, INT_MAX}, {0, 0},  {10, 7}};
    // The whole picture, its corner, more than it holds, nothing, less than nothing.
    const SIZE sizes[] = {{6, 5}, {3, 2}, {8, 7}, {0, 5}, {-3, 5}};
    TwinTarget window = Destination();
    window.Window = true;
    window.Origin = POINT{3, 2};
    window.Clip = RECT{2, 1, 14, 10};
    std::vector<TwinTarget> targets = {Destination(), window, Destination(true)};

    std::vector<HBITMAP> pictures = Pictures();
    for (size_t t = 0; t < targets.size(); ++t) {
        TransparentTwins twins(targets[t]);
        for (size_t p = 0; p < pictures.size(); ++p) {
            for (COLORREF key : keys) {
                for (POINT at : places) {
                    for (SIZE size : sizes) {
                        EXPECT_TRUE(twins.Alike(pictures[p], at.x, at.y, size.cx, size.cy, key))
                            << "target " << t << ", picture " << p << ", key " << std::hex << key
                            << std::dec << ", at " << at.x << ", " << at.y << ", " << size.cx
                            << " x " << size.cy;
                    }
                }
            }
        }
    }
    for (HBITMAP picture : pictures) DeleteObject(picture);
}

TEST(TransparentBlit, ASourceHeldByAContextIsStillDrawn) {
    // The steps select the source into a context of their own, which a bitmap
    // held elsewhere refuses: they would paint a black square. The system's
    // copy reads the bitmap where it is, its destination's own included.
    uint32_t pixels[4] = {INK, KEY, KEY, INK};
    HBITMAP picture = CreateBitmap(2, 2, 1, 32, pixels);
    HBITMAP target = CreateBitmap(4, 2, 1, 32, nullptr);
    HDC holder = CreateCompatibleDC(nullptr), dest = CreateCompatibleDC(nullptr);
    HGDIOBJ oldHolder = SelectObject(holder, picture), oldDest = SelectObject(dest, target);
    PixelView view = BitmapPixels(target);
    for (int i = 0; i < 8; ++i) view.Pixels[i] = BELOW;

    TransparentBlit(dest, picture, 0, 0, 2, 2, RGB(255, 255, 255));
    EXPECT_EQ(std::vector<uint32_t>(view.Pixels, view.Pixels + 8),
              (std::vector<uint32_t>{INK, BELOW, BELOW, BELOW, BELOW, INK, BELOW, BELOW}));
    // Its own bitmap, shifted right by one: read before it is written.
    TransparentBlit(dest, target, 1, 0, 3, 2, RGB(255, 255, 255));
    EXPECT_EQ(std::vector<uint32_t>(view.Pixels, view.Pixels + 8),
              (std::vector<uint32_t>{INK, INK, BELOW, BELOW, BELOW, BELOW, INK, BELOW}));

    SelectObject(holder, oldHolder);
    SelectObject(dest, oldDest);
    DeleteDC(holder);
    DeleteDC(dest);
    DeleteObject(picture);
    DeleteObject(target);
}

}  // namespace
