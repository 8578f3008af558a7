// The game's own pictures: every surface decodes at its size in both modes,
// and a frame composed from them keeps the rules the fixtures pin exactly.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/gdi.h"
#include "render/assets.h"
#include "render/compose.h"
#include "tests/render/loaded_scene.h"
#include "tests/render/transparent_twins.h"

namespace {

constexpr uint32_t WHITE = 0x00FFFFFF;

class RealArtTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Scene = std::make_unique<LoadedScene>(GetParam(), GetParam() ? 480 : 240,
                                              GetParam() ? 536 : 268);
    }
    void TearDown() override { Scene.reset(); }

    // The picture decoded: a bitmap of that size holding more than one colour,
    // or for plain pictures one colour that is not the black of a failed decode.
    static ::testing::AssertionResult Decoded(const MemSurface& surface, int width, int height) {
        BITMAP info{};
        GetObject(surface.Bitmap, sizeof info, &info);
        if (info.bmWidth != width || info.bmHeight != height) {
            return ::testing::AssertionFailure() << info.bmWidth << " x " << info.bmHeight;
        }
        PixelView pixels = BitmapPixels(surface.Bitmap);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixels.Pixels[y * pixels.Stride + x] != 0) return ::testing::AssertionSuccess();
            }
        }
        return ::testing::AssertionFailure() << "all black";
    }

    std::unique_ptr<LoadedScene> Scene;
};

TEST_P(RealArtTest, EveryPictureDecodesAtItsSize) {
    const RenderAssets& a = Assets;
    int t = Game.TileSize, s = Game.HiRes ? 2 : 1;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Decoded(a.DigitSurfaces[i], t, t));
        EXPECT_TRUE(Decoded(a.TileSurfaces[i], t, t));
        EXPECT_TRUE(Decoded(a.AltTileSurfaces[i], t, t));
    }
    EXPECT_TRUE(Decoded(a.TitleSurface, 240 * s, 280 * s));
    EXPECT_TRUE(Decoded(a.BackgroundSurface, 240 * s, 160 * s));
    EXPECT_TRUE(Decoded(a.AboutLogoSurface, 240 * s, 71 * s));
    for (const MemSurface* tile :
         {&a.PrevIconSurface, &a.NextIconSurface, &a.RestartIconSurface, &a.UndoIconSurface,
          &a.HelpIconSurface, &a.RightMarkerSurface, &a.LeftMarkerSurface}) {
        EXPECT_TRUE(Decoded(*tile, t, t));
    }
    for (const MemSurface* label : {&a.HelpLabelSurface, &a.NextLabelSurface, &a.PrevLabelSurface,
                                    &a.RestartLabelSurface, &a.UndoLabelSurface}) {
        EXPECT_TRUE(Decoded(*label, Game.LabelWidth, Game.LabelHeight));
    }
    // The empty cells are plain white and the light grey of the checkerboard.
    EXPECT_EQ(BitmapPixels(a.TileSurfaces[0].Bitmap).Pixels[0], WHITE);
    EXPECT_EQ(BitmapPixels(a.AltTileSurfaces[0].Bitmap).Pixels[0], 0x00F2F2F2u);
}

TEST_P(RealArtTest, FocusFrameIsWhiteInsideWithBracketsInTheCorners) {
    BITMAP info{};
    GetObject(Assets.FocusFrameBitmap, sizeof info, &info);
    ASSERT_EQ(info.bmWidth, Game.FocusFrameSide);
    ASSERT_EQ(info.bmHeight, Game.FocusFrameSide);
    PixelView pixels = BitmapPixels(Assets.FocusFrameBitmap);
    int side = Game.FocusFrameSide;
    EXPECT_EQ(pixels.Pixels[(side / 2) * pixels.Stride + side / 2], WHITE);
    EXPECT_EQ(pixels.Pixels[side / 2], WHITE);  // between the top brackets
    int corners = 0;
    for (int y : {0, side - 1}) {
        for (int x : {0, side - 1}) corners += pixels.Pixels[y * pixels.Stride + x] != WHITE;
    }
    EXPECT_EQ(corners, 4);
}

TEST_P(RealArtTest, AFrameOfPlayShowsTheFocusFrameOverTheBlock) {
    Game.GameStarted = 1;
    for (int i = 0; i < BOARD_CELLS; ++i) Game.Board[i] = CELL_EMPTY;
    CellAt(4, 4) = 2;
    Game.BlockCount = 1;
    ComposeFrame();
    EXPECT_EQ(Game.FocusCol, 4);
    EXPECT_EQ(Game.FocusRow, 4);
    PixelView back = BitmapPixels(Assets.BackBuffer.Bitmap);
    PixelView block = BitmapPixels(Assets.TileSurfaces[2].Bitmap);
    int x = CellX(4), y = CellY(4), t = Game.TileSize;
    // The block's own middle shows through the frame; its corner is bracket ink.
    EXPECT_EQ(back.Pixels[(y + t / 2) * back.Stride + x + t / 2],
              block.Pixels[(t / 2) * block.Stride + t / 2]);
    int frameX = x - Game.FocusFrameInset, frameY = y - Game.FocusFrameInset;
    PixelView frame = BitmapPixels(Assets.FocusFrameBitmap);
    EXPECT_EQ(back.Pixels[frameY * back.Stride + frameX], frame.Pixels[0]);
}

// The focus frame on every cell and tool button of a frame of play, at the
// client sizes of both orientations and at sizes that put the board past each
// edge of the back buffer: the system's copy draws what the six steps draw.
TEST(RealArtFocusFrame, DrawsWhatTheSixStepsDrawWhereverTheFocusGoes) {
    struct Client {
        bool HiRes;
        int Width, Height;
    } clients[] = {{false, 240, 268}, {false, 320, 188}, {false, 140, 120}, {false, 520, 500},
                   {true, 480, 536},  {true, 640, 376},  {true, 280, 240},  {true, 1040, 1000}};
    for (const Client& c : clients) {
        LoadedScene scene(c.HiRes, c.Width, c.Height);
        LoadLevel(2);
        Game.GameStarted = 1;
        ComposeFrame();
        PixelView back = BitmapPixels(Assets.BackBuffer.Bitmap);
        TwinTarget target{
            back.Width, back.Height,
            std::vector<uint32_t>(back.Pixels, back.Pixels + back.Width * back.Height)};
        TransparentTwins twins(std::move(target));
        int side = Game.FocusFrameSide, inset = Game.FocusFrameInset;
        for (int row = 0; row <= BOARD_SIDE; ++row) {
            for (int col = 0; col < BOARD_SIDE; ++col) {
                EXPECT_TRUE(twins.Alike(Assets.FocusFrameBitmap.GetSafeHandle(), CellX(col) - inset,
                                        CellY(row) - inset, side, side, FOCUS_FRAME_KEY))
                    << c.Width << " x " << c.Height << ", cell " << col << ", " << row;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, RealArtTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "HighRes" : "LowRes";
                         });

}  // namespace
