/*
 * Builds a loaded scene for the display mode under test before each case and drops it afterwards,
 * and checks rectangles and board cells against one expected colour. A cell check becomes a region
 * check in pixels, which reads the back buffer one pixel at a time, so a failure can name both the
 * cell and the pixel. All of it works on the global Game and Assets.
 */
#include "tests/render/render_test.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/assets.h"
#include "render/compose.h"
#include "tests/render/fixture_art.h"

void RenderTest::SetUp() {
    RegisterFixtureArt();
    const DisplayMode& mode = GetParam();
    Scene = std::make_unique<LoadedScene>(mode.HiRes, mode.ClientWidth, mode.ClientHeight);
    Game.GameStarted = 1;
}

void RenderTest::TearDown() { Scene.reset(); }

int RenderTest::Id(int lowId) { return lowId + (Game.HiRes ? HIRES_ID_OFFSET : 0); }
int RenderTest::Tile() { return Game.TileSize; }

uint32_t RenderTest::Pixel(int x, int y) const {
    PixelView view = BitmapPixels(Assets.BackBuffer.Bitmap);
    // Stride counts pixels here, not bytes, because it indexes Pixels directly. Nothing checks the
    // range, so x and y must lie inside the back buffer.
    return view.Pixels[y * view.Stride + x];
}

::testing::AssertionResult RenderTest::RegionIs(int x, int y, int width, int height,
                                                uint32_t colour) const {
    // Stops at the first wrong pixel, row by row; a rectangle of zero or negative size passes.
    for (int row = y; row < y + height; ++row) {
        for (int col = x; col < x + width; ++col) {
            if (Pixel(col, row) != colour) {
                return ::testing::AssertionFailure()
                       << "pixel (" << col << ", " << row << ") is " << std::hex << Pixel(col, row)
                       << ", not " << colour;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult RenderTest::CellIs(int col, int row, uint32_t colour) const {
    return RegionIs(CellX(col), CellY(row), Tile(), Tile(), colour)
           << " in cell (" << col << ", " << row << ")";
}

void RenderTest::ClearBoard() {
    for (int row = 0; row < BOARD_SIDE; ++row) {
        for (int col = 0; col < BOARD_SIDE; ++col) {
            bool border = row == 0 || col == 0 || row == BOARD_SIDE - 1 || col == BOARD_SIDE - 1;
            CellAt(col, row) = border ? CELL_WALL : CELL_EMPTY;
        }
    }
    // The board was written directly, so the block count has to be brought in step by hand.
    Game.BlockCount = 0;
}

std::string ModeName(const ::testing::TestParamInfo<DisplayMode>& info) { return info.param.Name; }
