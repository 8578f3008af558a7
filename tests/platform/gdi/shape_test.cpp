// Rectangle's brush and pen geometry, and pattern fills.

#include <gtest/gtest.h>

#include "tests/platform/gdi/canvas.h"

namespace {

const std::map<uint32_t, char> LEGEND = {
    {0, '.'}, {WHITE_PIXEL, '#'}, {0x00FF0000, 'p'}, {0x000000FF, 'b'}};

struct Tools {
    Tools(HDC dc, int penWidth, COLORREF pen, COLORREF brush)
        : Dc(dc),
          Brush(CreateSolidBrush(brush)),
          Pen(CreatePen(PS_SOLID, penWidth, pen)),
          OldBrush(SelectObject(dc, Brush)),
          OldPen(SelectObject(dc, Pen)) {}
    ~Tools() {
        SelectObject(Dc, OldBrush);
        SelectObject(Dc, OldPen);
        DeleteObject(Brush);
        DeleteObject(Pen);
    }
    HDC Dc;
    HBRUSH Brush;
    HPEN Pen;
    HGDIOBJ OldBrush, OldPen;
};

TEST(GdiRectangle, PenStrokesAreCentredOnTheBoxEdge) {
    struct Case {
        int Width;
        Rows Expected;
    } cases[] = {
        {1,
         {"........", "........", "..pppp..", "..pbbp..", "..pbbp..", "..pppp..", "........",
          "........"}},
        {2,
         {"........", ".pppppp.", ".pppppp.", ".ppbbpp.", ".ppbbpp.", ".pppppp.", ".pppppp.",
          "........"}},
        {3,
         {"........", ".pppppp.", ".pppppp.", ".pppppp.", ".pppppp.", ".pppppp.", ".pppppp.",
          "........"}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        Tools tools(canvas.Dc, c.Width, RGB(255, 0, 0), RGB(0, 0, 255));
        EXPECT_TRUE(Rectangle(canvas.Dc, 2, 2, 6, 6));
        EXPECT_EQ(canvas.Rows(LEGEND), c.Expected) << "pen width " << c.Width;
    }
}

TEST(GdiRectangle, EraseBoxesGrowByThePenOnEverySide) {
    // The erase shape of a 16-pixel cell: boxes of side 0, 4, 8, 12, 16 centred
    // in it, white brush and white 2-pixel pen. Each covers its box grown by one.
    for (int side : {0, 4, 8, 12, 16}) {
        Canvas canvas(20, 20);
        Tools tools(canvas.Dc, 2, RGB(255, 255, 255), RGB(255, 255, 255));
        int offset = 2 + 8 - side / 2;  // the cell starts at (2, 2)
        Rectangle(canvas.Dc, offset, offset, offset + side, offset + side);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                bool inside = x >= offset - 1 && x < offset + side + 1 && y >= offset - 1 &&
                              y < offset + side + 1;
                ASSERT_EQ(canvas.At(x, y), inside ? WHITE_PIXEL : 0u)
                    << "side " << side << " at " << x << "," << y;
            }
    }
}

TEST(GdiRectangle, EmptyBoxWithAThinPenDrawsNothingAndCornersAreNormalised) {
    Canvas canvas(6, 6);
    Tools tools(canvas.Dc, 1, RGB(255, 255, 255), RGB(255, 255, 255));
    Rectangle(canvas.Dc, 3, 3, 3, 3);
    EXPECT_EQ(canvas.Rows(LEGEND), Rows(6, "......"));
    Rectangle(canvas.Dc, 4, 4, 1, 2);  // reversed corners: the box 1..3 x 2..3
    EXPECT_EQ(canvas.Rows(LEGEND),
              (Rows{"......", "......", ".###..", ".###..", "......", "......"}));
}

TEST(GdiRectangle, ClippedAndDrawnWithTheDefaultsOfAFreshContext) {
    Canvas canvas(4, 4);
    // A fresh memory context holds a white brush and a black 1-pixel pen.
    EXPECT_TRUE(Rectangle(canvas.Dc, -2, -2, 3, 3));
    EXPECT_EQ(canvas.Rows(LEGEND), (Rows{"##..", "##..", "....", "...."}));
}

TEST(GdiPatBlt, FillsClipAndFollowTheBrush) {
    Canvas canvas(4, 3, 0x00123456);
    EXPECT_TRUE(PatBlt(canvas.Dc, 0, 0, 4, 3, BLACKNESS));
    EXPECT_TRUE(PatBlt(canvas.Dc, 3, -1, 5, 2, WHITENESS));
    Tools tools(canvas.Dc, 1, RGB(0, 0, 0), RGB(0, 0, 255));
    EXPECT_TRUE(PatBlt(canvas.Dc, 0, 2, 2, 1, PATCOPY));
    EXPECT_FALSE(PatBlt(canvas.Dc, 0, 0, 1, 1, SRCCOPY));
    EXPECT_EQ(canvas.Rows(LEGEND), (Rows{"...#", "....", "bb.."}));
    // On a monochrome bitmap a colour becomes the nearer of black and white.
    Canvas mono(2, 1, 0, true);
    Tools light(mono.Dc, 1, RGB(0, 0, 0), RGB(200, 200, 200));
    PatBlt(mono.Dc, 0, 0, 1, 1, PATCOPY);
    EXPECT_EQ(mono.Rows(LEGEND), (Rows{"#."}));
}

}  // namespace
