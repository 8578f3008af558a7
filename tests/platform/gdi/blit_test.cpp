// Block transfers: raster operations, format conversions and clipping.

#include <gtest/gtest.h>

#include <climits>

#include "render/transparent_blit.h"
#include "tests/platform/gdi/canvas.h"

namespace {

// Keys are whole 32-bit pixels with red in the third byte, so a pixel with a stray top byte shows
// as '?' and not as its colour.
const std::map<uint32_t, char> LEGEND = {
    {0, '.'}, {0x00FF0000, 'R'}, {0x0000FF00, 'G'}, {WHITE_PIXEL, '#'}};

TEST(GdiBlit, RasterOperationsCombineEachPixel) {
    struct Case {
        DWORD Rop;
        // Worked per byte: SRCAND gives F0 & 3C = 30, SRCPAINT gives F0 | 0F = FF in red and 00 |
        // 0F = 0F in green. BLACKNESS and WHITENESS ignore both inputs.
        uint32_t Dest, Source, Expected;
    } cases[] = {
        {SRCCOPY, 0x00123456, 0x00ABCDEF, 0x00ABCDEF},
        {SRCAND, 0x00F0F0F0, 0x003C3C3C, 0x00303030},
        {SRCPAINT, 0x00F00000, 0x000F0F00, 0x00FF0F00},
        {BLACKNESS, 0x00123456, 0x00ABCDEF, 0},
        {WHITENESS, 0x00123456, 0x00ABCDEF, WHITE_PIXEL},
    };
    for (const Case& c : cases) {
        Canvas dest(2, 1, c.Dest), source(2, 1, c.Source);
        // Only the right pixel is the target; the left one must keep its old value.
        EXPECT_TRUE(BitBlt(dest.Dc, 1, 0, 1, 1, source.Dc, 0, 0, c.Rop));
        EXPECT_EQ(dest.At(1, 0), c.Expected) << std::hex << c.Rop;
        EXPECT_EQ(dest.At(0, 0), c.Dest) << std::hex << c.Rop;
    }
    Canvas a(1, 1), b(1, 1);
    EXPECT_FALSE(BitBlt(a.Dc, 0, 0, 1, 1, b.Dc, 0, 0, 0x00660046));  // not a supported operation
}

// A source pixel equal to the source context's background colour turns white, any other turns
// black. The mono canvas starts white, so the two dots prove that black was really written.
TEST(GdiBlit, ColourToMonoMarksExactlyTheSourceBackgroundColour) {
    Canvas colour(3, 1), mono(3, 1, 0x00FFFFFF, true);
    colour.Set(0, 0, 0x00FF00FF);
    colour.Set(1, 0, 0x00FF00FE);  // one step off the key
    colour.Set(2, 0, 0x00000000);
    SetBkColor(colour.Dc, RGB(255, 0, 255));
    BitBlt(mono.Dc, 0, 0, 3, 1, colour.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mono.Rows(LEGEND), (Rows{"#.."}));
}

// White mono pixels take the destination's background colour and black ones its text colour. The
// grey fill is not in the legend, so a pixel left undrawn would show as '?'.
TEST(GdiBlit, MonoToColourUsesTheDestinationsBackgroundAndTextColours) {
    Canvas mono(2, 1, 0, true), colour(2, 1, 0x00777777);
    mono.Set(0, 0, WHITE_PIXEL);
    // RGB() keeps red in the low byte while a pixel keeps it in the third, so the expected "RG"
    // also checks that the two are swapped.
    SetBkColor(colour.Dc, RGB(255, 0, 0));
    SetTextColor(colour.Dc, RGB(0, 255, 0));
    BitBlt(colour.Dc, 0, 0, 2, 1, mono.Dc, 0, 0, SRCCOPY);
    EXPECT_EQ(colour.Rows(LEGEND), (Rows{"RG"}));
}

// A 4 x 4 white square is placed over each edge of a 6 x 6 canvas. At (-3, 3) it covers columns -3
// to 0 and rows 3 to 6, which leaves column 0 of rows 3 to 5. A copy that misses the canvas
// altogether still returns true.
TEST(GdiBlit, CopiesAreClippedToTheDestinationAtEveryEdge) {
    struct Case {
        int X, Y;
        Rows Expected;
    } cases[] = {
        {-2, -2, {"##....", "##....", "......", "......", "......", "......"}},
        {4, 4, {"......", "......", "......", "......", "....##", "....##"}},
        {-3, 3, {"......", "......", "......", "#.....", "#.....", "#....."}},
        {3, -3, {"...###", "......", "......", "......", "......", "......"}},
        {-10, 0, Rows(6, "......")},
    };
    for (const Case& c : cases) {
        Canvas dest(6, 6), source(4, 4, WHITE_PIXEL);
        EXPECT_TRUE(BitBlt(dest.Dc, c.X, c.Y, 4, 4, source.Dc, 0, 0, SRCCOPY));
        EXPECT_EQ(dest.Rows(LEGEND), c.Expected) << c.X << "," << c.Y;
    }
}

// Adding position and size as plain ints would overflow for INT_MAX + 4. INT_MIN + INT_MAX is -1,
// so that copy ends left of the canvas. From (-1, -1) source pixel (1, 1) lands on (0, 0), leaving
// 2 x 2 of the 3 x 3 source. A negative width draws nothing, yet the call succeeds.
TEST(GdiBlit, CoordinatesNearTheEndsOfIntOverflowNothing) {
    struct Case {
        int X, Y, Width, Height, SourceX;
        Rows Expected;
    } cases[] = {
        {INT_MAX, 0, 4, 4, 0, Rows(3, "...")},
        {INT_MIN, 0, INT_MAX, 4, 0, Rows(3, "...")},
        {-1, -1, INT_MAX, INT_MAX, 0, {"##.", "##.", "..."}},
        {0, 0, INT_MIN, 4, 0, Rows(3, "...")},
        {0, 0, 3, 3, INT_MIN, Rows(3, "...")},
        {1, 1, 3, 3, INT_MAX, Rows(3, "...")},
    };
    for (const Case& c : cases) {
        Canvas dest(3, 3), source(3, 3, WHITE_PIXEL);
        EXPECT_TRUE(BitBlt(dest.Dc, c.X, c.Y, c.Width, c.Height, source.Dc, c.SourceX, 0, SRCCOPY));
        EXPECT_EQ(dest.Rows(LEGEND), c.Expected) << c.X << "," << c.Y << " " << c.Width;
    }
}

TEST(GdiBlit, CopiesAreClippedToTheSourceBitmap) {
    Canvas dest(4, 4), source(2, 2, WHITE_PIXEL);
    // Source origin (-1, -1): only the part over the real source is copied.
    BitBlt(dest.Dc, 0, 0, 4, 4, source.Dc, -1, -1, SRCCOPY);
    // Source (0, 0) lands on (1, 1), and destination row and column 3 would need source index 2,
    // past its end. Pixels without a source keep their old value.
    EXPECT_EQ(dest.Rows(LEGEND), (Rows{"....", ".##.", ".##.", "...."}));
}

TEST(GdiBlit, WindowContextsDrawThroughTheirOriginAndClip) {
    Canvas screen(8, 6), tile(3, 3, WHITE_PIXEL);
    // A client area whose (0, 0) is screen (2, 1), clipped to screen x 2..5, y 1..4.
    HDC window = CreateBitmapDC(screen.Bitmap, POINT{2, 1}, RECT{2, 1, 6, 5});
    // Window (-1, -1) is screen (1, 0), so the tile spans x 1..3, y 0..2 and the clip leaves x
    // 2..3, y 1..2.
    BitBlt(window, -1, -1, 3, 3, tile.Dc, 0, 0, SRCCOPY);
    // Starts at screen (5, 4), the last pixel inside the clip, so just one pixel is drawn.
    BitBlt(window, 3, 3, 3, 3, tile.Dc, 0, 0, SRCCOPY);
    // Starts at screen (4, 1); of the ten columns only 4 and 5 are inside the clip.
    PatBlt(window, 2, 0, 10, 1, WHITENESS);
    EXPECT_EQ(screen.Rows(LEGEND),
              (Rows{"........", "..####..", "..##....", "........", ".....#..", "........"}));
    // Reading back through the same context sees the same pixels.
    Canvas copy(2, 2);
    // Source coordinates are shifted by the origin too: window (1, 1) is screen (3, 2), the lower
    // right pixel left of the first tile.
    BitBlt(copy.Dc, 0, 0, 2, 2, window, 1, 1, SRCCOPY);
    EXPECT_EQ(copy.Rows(LEGEND), (Rows{"#.", ".."}));
    DeleteDC(window);
    // A context whose bitmap is gone draws nothing and says so.
    HBITMAP gone = CreateCompatibleBitmap(nullptr, 2, 2);
    HDC orphan = CreateBitmapDC(gone, POINT{0, 0}, RECT{0, 0, 2, 2});
    DeleteObject(gone);
    EXPECT_FALSE(PatBlt(orphan, 0, 0, 1, 1, BLACKNESS));
    DeleteDC(orphan);
}

// No single scan order suits every case: moving down and right needs the last pixels copied first,
// moving up and left the first. In the third case a plain left-to-right copy would read back its
// own output and give "RRRR" for "RRG.". With SRCPAINT the second pixel is G | R = Y, and the
// third must take the original G, not that Y.
TEST(GdiBlit, OverlappingCopiesWithinOneBitmapReadBeforeTheyWrite) {
    const std::map<char, uint32_t> colours = {
        {'.', 0}, {'R', 0x00FF0000}, {'G', 0x0000FF00}, {'Y', 0x00FFFF00}};
    struct Case {
        Rows Start;
        int Dx, Dy, Sx, Sy;
        DWORD Rop;
        Rows Expected;
    } cases[] = {
        {{"RG..", "....", "....", "...."}, 1, 1, 0, 0, SRCCOPY, {"RG..", ".RG.", "....", "...."}},
        {{"....", "....", "....", "..RG"}, 0, 0, 1, 1, SRCCOPY, {"....", "....", ".RG.", "..RG"}},
        {{"RG..", "....", "....", "...."}, 1, 0, 0, 0, SRCCOPY, {"RRG.", "....", "....", "...."}},
        {{"RG..", "....", "....", "...."}, 1, 0, 0, 0, SRCPAINT, {"RYG.", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) canvas.Set(x, y, colours.at(c.Start[y][x]));
        BitBlt(canvas.Dc, c.Dx, c.Dy, 3, 3, canvas.Dc, c.Sx, c.Sy, c.Rop);
        EXPECT_EQ(canvas.Rows({{0, '.'}, {0x00FF0000, 'R'}, {0x0000FF00, 'G'}, {0x00FFFF00, 'Y'}}),
                  c.Expected)
            << c.Dx << "," << c.Dy << " from " << c.Sx << "," << c.Sy;
    }
}

TEST(GdiBlit, TransparentImageLeavesKeyPixelsOut) {
    Canvas dest(4, 3, 0x00FF0000);
    // Top bytes, which no pixel should keep: under a key pixel and in the source.
    dest.Set(1, 0, 0xAB00FF00);
    // Rows are three pixels wide. From column 1 the 2 x 2 part read below is key, green over
    // green, key.
    const uint32_t pixels[] = {0, WHITE_PIXEL, 0xCD00FF00, WHITE_PIXEL, 0x0000FF00, WHITE_PIXEL};
    HBITMAP picture = CreateBitmap(3, 2, 1, 32, pixels);
    // The source's right 2 x 2, its last row cut off by the destination's edge.
    EXPECT_TRUE(TransparentImage(dest.Dc, 1, 2, 2, 2, picture, 1, 0, RGB(255, 255, 255)));
    // A key pixel keeps the colour beneath it but not its top byte: 0xAB00FF00 at (1, 0) must
    // become 0x0000FF00, or the legend would show '?'. The green copied to (2, 0) loses its 0xCD
    // likewise.
    EXPECT_TRUE(TransparentImage(dest.Dc, 1, 0, 2, 2, picture, 1, 0, RGB(255, 255, 255)));
    EXPECT_EQ(dest.Rows(LEGEND), (Rows{"RGGR", "RGRR", "RRGR"}));
    DeleteObject(picture);
}

TEST(GdiBlit, TransparentImageReadsAMonochromeSourceAsWhiteAndBlack) {
    Canvas dest(3, 1, 0x00FF0000), mono(3, 1, 0, true);
    mono.Set(1, 0, WHITE_PIXEL);
    // The destination's colours, which a monochrome BitBlt would use, play no part.
    SetBkColor(dest.Dc, RGB(0, 255, 0));
    SetTextColor(dest.Dc, RGB(0, 255, 0));
    // The source reads black, white, black. A white key leaves out the middle pixel, a black key
    // the outer two, and red matches neither, so all three are copied.
    for (COLORREF key : {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0)}) {
        // Starts each key from red again, or pixels copied for the last key would show where this
        // one leaves a gap.
        dest.Fill(0x00FF0000);
        TransparentImage(dest.Dc, 0, 0, 3, 1, mono.Bitmap, 0, 0, key);
        Rows expected = key == RGB(255, 255, 255) ? Rows{".R."}
                        : key == RGB(0, 0, 0)     ? Rows{"R#R"}
                                                  : Rows{".#."};
        EXPECT_EQ(dest.Rows(LEGEND), expected) << std::hex << key;
    }
}

// Unlike BitBlt, which clips to the source, TransparentImage fails when the source rectangle
// leaves the bitmap: width 3 of 2, or width 2 from column 1 or -1. An empty width succeeds even
// from column 5.
TEST(GdiBlit, TransparentImageRefusesWhatItCannotDraw) {
    Canvas colour(2, 2, 0x00FF0000), mono(2, 2, 0, true), source(2, 2, 0x0000FF00);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HBITMAP gone = CreateCompatibleBitmap(nullptr, 2, 2);
    DeleteObject(gone);
    struct Case {
        HDC Dest;
        HGDIOBJ Source;
        int Width, SourceX;
    } cases[] = {
        {mono.Dc, source.Bitmap, 2, 0},    {colour.Dc, brush, 2, 0},
        {colour.Dc, gone, 2, 0},           {colour.Dc, nullptr, 2, 0},
        {nullptr, source.Bitmap, 2, 0},                                       // nothing to draw on
        {colour.Dc, source.Bitmap, 3, 0},  {colour.Dc, source.Bitmap, 2, 1},  // past the source
        {colour.Dc, source.Bitmap, 2, -1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(
            TransparentImage(c.Dest, 0, 0, c.Width, 2, c.Source, c.SourceX, 0, RGB(255, 255, 255)));
    }
    // Checked after the whole loop, since the cases share these canvases: no refused call may have
    // drawn even part of its picture.
    EXPECT_EQ(colour.Rows(LEGEND), (Rows{"RR", "RR"}));
    EXPECT_EQ(mono.Rows(LEGEND), (Rows{"..", ".."}));
    // Nothing to copy is no failure.
    EXPECT_TRUE(TransparentImage(colour.Dc, 0, 0, 0, 2, source.Bitmap, 5, 0, RGB(0, 0, 0)));
    DeleteObject(brush);
}

TEST(GdiBlit, TransparentCopyKeepsTheDestinationUnderKeyPixelsOnly) {
    // Taken before the canvas exists, so the two extra objects at the end are its context and
    // bitmap; a higher count would mean the blit left an object behind.
    int live = LiveGdiObjectCount();
    Canvas dest(4, 2, 0x00FF0000);
    // Like the focus frame, the picture is a bitmap held by no context.
    const uint32_t pixels[] = {0x0000FF00,  WHITE_PIXEL, WHITE_PIXEL,
                               WHITE_PIXEL, 0x00FFFFFE,  0};  // near the key is still opaque
    HBITMAP picture = CreateBitmap(3, 2, 1, 32, pixels);
    TransparentBlit(dest.Dc, picture, 1, 0, 3, 2, RGB(255, 255, 255));
    // The picture starts at column 1. Its top row is green, key, key and its bottom row key,
    // near-white, black, so red shows through at the three key pixels.
    EXPECT_EQ(dest.Rows({{0x00FF0000, 'R'}, {0x0000FF00, 'G'}, {0, '.'}, {0x00FFFFFE, 'w'}}),
              (Rows{"RGRR", "RRw."}));
    DeleteObject(picture);
    // White background and black text are what a new context starts with, so the blit must leave
    // the caller's colours as it found them.
    EXPECT_EQ(GetBkColor(dest.Dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dest.Dc), RGB(0, 0, 0));
    EXPECT_EQ(LiveGdiObjectCount(), live + 2);  // only the canvas remains
}

}  // namespace
