// DrawText: placement, wrapping, measuring, colours and background mode.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/gdi/canvas.h"

namespace {

// White as a pixel, 0x00RRGGBB; the colour most canvases here start with.
constexpr uint32_t PAPER = 0x00FFFFFF;

// The bounding box of every pixel that is not `paper`.
RECT InkBox(const Canvas& c, uint32_t paper) {
    PixelView v = c.View();
    // Starts inside out, so the first ink pixel sets all four sides. On a blank canvas it stays
    // that way, and a right of -1 is how a test recognises that nothing was drawn.
    RECT box{v.Width, v.Height, -1, -1};
    for (int y = 0; y < v.Height; ++y)
        for (int x = 0; x < v.Width; ++x)
            if (c.At(x, y) != paper) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom lie one past the last ink pixel, as usual for a RECT, so right
                // - left is the width.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// The rectangle is a copy, so whatever DrawText writes back to it is lost; tests that measure call
// DrawText directly. The length of -1 means the text runs to its terminator.
int Draw(Canvas& c, const char* text, RECT rect, UINT format) {
    return DrawText(c.Dc, text, -1, &rect, format);
}

TEST(GdiText, SingleLineIsCentredAtTheTopOfItsRectangleAndStaysInside) {
    Canvas canvas(240, 60, PAPER);
    SetBkMode(canvas.Dc, TRANSPARENT);
    SetTextColor(canvas.Dc, RGB(0, 30, 255));
    RECT link{0, 20, 240, 40};
    int height = Draw(canvas, "www.quarndle.example", link, DT_CENTER | DT_SINGLELINE);
    EXPECT_GE(height, 13);
    RECT ink = InkBox(canvas, PAPER);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.top, 24);
    EXPECT_LE(ink.bottom, 20 + height);
    // The rectangle spans 0 to 240, so its middle is 120; the tolerance covers the blank margins
    // of the first and last letter.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 120.0, 2.0);
    EXPECT_GT(ink.right - ink.left, 80);
    // The darkest pixel comes near the text colour; every one lies between it and the paper.
    int darkest = 255;
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
            uint32_t p = canvas.At(x, y);
            // Red runs from 255 in the paper to 0 in the ink, so the lowest red marks the most
            // fully covered pixel.
            darkest = std::min<int>(darkest, p >> 16);
            // Paper and text both have blue at 255, so a blend of the two at any coverage keeps it
            // there.
            ASSERT_EQ(p & 0x000000FF, 0xFFu) << "blue stays full at " << x << "," << y;
        }
    EXPECT_LT(darkest, 40);
}

// The stems of large letters are fully covered: there the pixel is the text
// colour itself, whichever way the ink goes from the paper.
TEST(GdiText, FullyCoveredPixelsTakeTheTextColourExactly) {
    // The ink appears twice because the byte orders differ: RGB(0, 30, 255) is the COLORREF
    // 0x00FF1E00 but the pixel 0x00001EFF.
    const struct {
        uint32_t Paper;
        COLORREF Ink;
        uint32_t InkPixel;
    } cases[] = {{PAPER, RGB(0, 0, 0), 0x00000000},
                 {PAPER, RGB(0, 30, 255), 0x00001EFF},
                 {0x00000000, RGB(255, 255, 255), PAPER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.InkPixel);
        Canvas canvas(60, 50, c.Paper);
        SetBkMode(canvas.Dc, TRANSPARENT);
        SetTextColor(canvas.Dc, c.Ink);
        // At 40 pixels the stem of the letter is wide enough to cover whole pixels and not just
        // parts of them.
        SetTextPixelHeight(canvas.Dc, 40);
        Draw(canvas, "l", RECT{0, 0, 60, 50}, DT_SINGLELINE);
        int exact = 0;
        // Counts exact matches only; a blend that ended one step short of the text colour would
        // leave the count at 0.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) exact += canvas.At(x, y) == c.InkPixel;
        EXPECT_GT(exact, 40);
    }
}

TEST(GdiText, OpaqueModeFillsTheLineBoxesTransparentModeDoesNot) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(100, 30, PAPER);
        SetBkMode(canvas.Dc, mode);
        SetBkColor(canvas.Dc, RGB(255, 0, 0));
        SetTextColor(canvas.Dc, RGB(0, 0, 0));
        int height = Draw(canvas, "Hi", RECT{10, 5, 90, 25}, DT_SINGLELINE);
        RECT box = InkBox(canvas, PAPER);
        if (mode == OPAQUE) {
            EXPECT_EQ(box.left, 10);
            EXPECT_EQ(box.top, 5);
            EXPECT_EQ(box.bottom, 5 + height);
            // Opaque mode fills behind the text alone, though the rectangle goes on to 90.
            EXPECT_LT(box.right, 40);  // the cell box of the text, not the whole rectangle
            EXPECT_EQ(canvas.At(10, 5), 0x00FF0000u);
        } else {
            // Without a background the first ink comes after the blank margin of the H, so column
            // 10 stays paper.
            EXPECT_GT(box.left, 10);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 100; ++x) {
                    uint32_t p = canvas.At(x, y);
                    // Black on white blends to equal red, green and blue. Any trace of the red
                    // background colour would break that.
                    ASSERT_TRUE((p >> 16) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF))
                        << "only greys between paper and ink at " << x << "," << y;
                }
        }
    }
}

TEST(GdiText, WordBreakWrapsWithinTheWidthAndCalcRectMeasuresWithoutDrawing) {
    const char* text = "You need to solve this level first";
    Canvas canvas(200, 200, PAPER);
    SetBkMode(canvas.Dc, TRANSPARENT);
    RECT oneLine{0, 0, 1000, 0};
    // The height of one line in this font, used below as the unit for the wrapped text.
    int lineHeight = DrawText(canvas.Dc, text, -1, &oneLine, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(oneLine.right, 150);
    // Starts with no height; measuring moves the bottom down to fit the text and must not go
    // beyond the right side.
    RECT wrapped{10, 10, 90, 10};
    int height = DrawText(canvas.Dc, text, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(InkBox(canvas, PAPER).right, -1) << "measuring draws nothing";
    EXPECT_GE(height, 3 * lineHeight);
    // Wrapped lines are stacked without extra spacing, so the total is a whole number of line
    // heights.
    EXPECT_EQ(height % lineHeight, 0);
    EXPECT_EQ(wrapped.bottom, 10 + height);
    EXPECT_LE(wrapped.right, 90);

    // Draws into the box just measured, so the checks below show that measuring and drawing break
    // the lines alike.
    Draw(canvas, text, RECT{10, 10, 90, 10 + height}, DT_WORDBREAK | DT_CENTER);
    RECT ink = InkBox(canvas, PAPER);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 90);
    // Ink taller than two lines can only come from at least three.
    EXPECT_GT(ink.bottom - ink.top, 2 * lineHeight);
    EXPECT_LE(ink.bottom, 10 + height);
}

TEST(GdiText, LinesBreakAtNewlinesUnlessSingleLine) {
    Canvas canvas(10, 10);
    struct Case {
        UINT Format;
        int Lines;
    } cases[] = {{0, 3}, {DT_WORDBREAK, 3}, {DT_SINGLELINE, 1}};
    // Measures one line in the same context, so the expected heights do not depend on the font's
    // size.
    RECT probe{0, 0, 500, 0};
    int line = DrawText(canvas.Dc, "x", -1, &probe, DT_CALCRECT);
    for (const Case& c : cases) {
        RECT r{0, 0, 500, 0};
        // The text has two breaks, and the CR LF pair must count as one, which makes three lines.
        // At 500 wide word breaking adds none, and DT_SINGLELINE ignores both.
        EXPECT_EQ(DrawText(canvas.Dc, "Zolt   v1.4\n(c) Quarndle\r\nAll rights", -1, &r,
                           c.Format | DT_CALCRECT),
                  c.Lines * line)
            << c.Format;
    }
    // Control characters take no room, in a single line too.
    RECT plain{0, 0, 500, 0}, withControls{0, 0, 500, 0};
    // The width of "ab" alone is the reference for the same letters with CR, LF and a tab between
    // them.
    DrawText(canvas.Dc, "ab", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
    DrawText(canvas.Dc, "a\r\n\tb", -1, &withControls, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(withControls.right, plain.right);
    // The length argument is honoured.
    RECT shortRect{0, 0, 500, 0}, longRect{0, 0, 500, 0};
    // Only "ab" is measured, although the string goes on.
    DrawText(canvas.Dc, "abcdef", 2, &shortRect, DT_CALCRECT);
    DrawText(canvas.Dc, "abcdef", -1, &longRect, DT_CALCRECT);
    EXPECT_LT(shortRect.right, longRect.right);
}

TEST(GdiText, AWindowContextPlacesTextThroughItsOriginAndClipsIt) {
    Canvas screen(100, 40, PAPER);
    // A client area at screen (30, 10) whose visible part ends at screen x 60.
    HDC window = CreateBitmapDC(screen.Bitmap, POINT{30, 10}, RECT{30, 10, 60, 40});
    SetTextColor(window, RGB(0, 0, 0));
    SetBkMode(window, TRANSPARENT);
    // In client coordinates: on the screen it reaches from x 30 to 100, well past the clip at 60.
    RECT r{0, 0, 70, 30};
    DrawText(window, "Previous level", -1, &r, DT_SINGLELINE);
    // Looks at the whole screen, so ink that strayed outside the client area would widen the box
    // and fail the checks.
    RECT ink = InkBox(screen, PAPER);
    EXPECT_GE(ink.left, 30);
    EXPECT_LE(ink.left, 32);
    EXPECT_GE(ink.top, 10);
    EXPECT_EQ(ink.right, 60);  // cut by the clip, not by the text's end
    DeleteDC(window);
}

TEST(GdiText, PixelHeightAndBoldChangeTheMetrics) {
    Canvas canvas(10, 10);
    // Sets both height and weight on every call, because the context keeps them and the bold
    // setting would otherwise carry over to a later measurement.
    auto measure = [&](int px, BOOL bold) {
        SetTextPixelHeight(canvas.Dc, px);
        SetTextBold(canvas.Dc, bold);
        RECT r{0, 0, 1000, 0};
        DrawText(canvas.Dc, "Restart level", -1, &r, DT_CALCRECT | DT_SINGLELINE);
        return r;
    };
    RECT small = measure(13, FALSE), large = measure(26, FALSE), bold = measure(13, TRUE);
    // Twice the height should give twice the size; the tolerances allow for rounding to whole
    // pixels, which adds up over the letters of a line.
    EXPECT_NEAR(large.bottom, 2 * small.bottom, 1);
    EXPECT_NEAR(large.right, 2 * small.right, 3);
    EXPECT_GT(bold.right, small.right);
    EXPECT_EQ(SetTextPixelHeight(canvas.Dc, 13), 13);
}

}  // namespace
