// Display mode and layout metrics.

#include <gtest/gtest.h>

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/layout.h"

namespace {

// The mode is chosen from the width of the context's screen; 479 and 480 pin the two sides of the
// threshold.
TEST(DetectResolution, HighResolutionFrom480PixelsWide) {
    for (int width : {240, 479, 480, 640}) {
        SCOPED_TRACE(width);
        HBITMAP screen = CreateBitmap(width, 16, 1, 32, nullptr);
        HDC dc = CreateBitmapDC(screen, POINT{0, 0}, RECT{0, 0, width, 16});
        // A fresh record keeps the mode found for the previous width from leaking into this one.
        Game = GameState{};
        DetectResolutionFrom(dc);
        EXPECT_EQ(Game.HiRes, width >= 480);
        DeleteDC(dc);
        DeleteObject(screen);
    }
}

// High resolution doubles every metric except the animation step, which goes from 4 to 20. The
// frame inset is half of what the frame exceeds the tile by: (20 - 16) / 2 = 2 and (40 - 32) / 2 =
// 4.
TEST(ComputeLayout, MetricsOfEachMode) {
    struct Metrics {
        int Tile, LabelW, LabelH, FrameSide, FrameInset, BackSide, LogoW, LogoH, Step;
    };
    const struct {
        bool HiRes;
        Metrics Want;
    } modes[] = {{false, {16, 48, 24, 20, 2, 320, 240, 71, 4}},
                 {true, {32, 96, 48, 40, 4, 640, 480, 142, 20}}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.HiRes);
        Game = GameState{};
        Game.HiRes = mode.HiRes;
        // The client size is arbitrary, as none of the metrics checked here depend on it.
        ComputeLayoutFor(300, 300);
        const Metrics& want = mode.Want;
        EXPECT_EQ(Game.TileSize, want.Tile);
        EXPECT_EQ(Game.LabelWidth, want.LabelW);
        EXPECT_EQ(Game.LabelHeight, want.LabelH);
        EXPECT_EQ(Game.FocusFrameSide, want.FrameSide);
        EXPECT_EQ(Game.FocusFrameInset, want.FrameInset);
        EXPECT_EQ(Game.BackBufferSide, want.BackSide);
        EXPECT_EQ(Game.AboutLogoWidth, want.LogoW);
        EXPECT_EQ(Game.AboutLogoHeight, want.LogoH);
        EXPECT_EQ(Game.AnimStep, want.Step);
    }
}

// The board is 9 tiles wide and 10 rows high with the tool row, 144 x 160 in low resolution: a 240
// x 268 client gives (240 - 144) / 2 = 48 and (268 - 160) / 2 = 54. The expected picture origins
// follow (Width - 239) / 2, or (Width - 478) / 2 in high resolution, so 241 gives 1 and 480 gives
// 1. Negative differences round toward zero, as C++ integer division does; a shift would round
// them down.
TEST(ComputeLayout, OriginsCentreThePlayfieldWithTruncatingDivision) {
    const struct {
        bool HiRes;
        int Width, Height;
        int BoardX, PictureX, BoardY;
    } cases[] = {
        {false, 240, 268, 48, 0, 54},     // portrait
        {false, 320, 188, 88, 40, 14},    // landscape
        {false, 241, 159, 48, 1, 0},      // odd differences drop their half pixel
        {false, 100, 157, -22, -69, -1},  // smaller than the playfield: toward zero
        {false, 143, 158, 0, -48, -1},    // -1 / 2 = 0, -3 / 2 = -1, -2 / 2 = -1
        {true, 480, 536, 96, 1, 108},    {true, 640, 376, 176, 81, 28}, {true, 287, 319, 0, -95, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.HiRes << " " << c.Width << " x " << c.Height);
        Game = GameState{};
        Game.HiRes = c.HiRes;
        ComputeLayoutFor(c.Width, c.Height);
        EXPECT_EQ(Game.BoardOriginX, c.BoardX);
        EXPECT_EQ(Game.PictureOriginX, c.PictureX);
        EXPECT_EQ(Game.BoardOriginY, c.BoardY);
    }
}

// Goes from portrait to landscape and back. Layout must depend only on the mode and the current
// client size, so nothing may accumulate from one call to the next, and the mode itself must
// survive.
TEST(ComputeLayout, ResizingMovesOnlyTheOrigins) {
    Game = GameState{};
    Game.HiRes = true;
    ComputeLayoutFor(480, 536);
    // A copy, since the next calls overwrite Game.
    GameState first = Game;
    ComputeLayoutFor(640, 376);
    ComputeLayoutFor(480, 536);
    EXPECT_EQ(Game.TileSize, first.TileSize);
    EXPECT_EQ(Game.AnimStep, first.AnimStep);
    EXPECT_EQ(Game.BackBufferSide, first.BackBufferSide);
    EXPECT_EQ(Game.BoardOriginX, first.BoardOriginX);
    EXPECT_EQ(Game.BoardOriginY, first.BoardOriginY);
    EXPECT_TRUE(Game.HiRes);
}

}  // namespace
