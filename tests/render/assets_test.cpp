// Building and releasing the picture surfaces, and the decoder under them.

#include "render/assets.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/resources.h"
#include "render/png_image.h"
#include "tests/render/fixture_art.h"
#include "tests/render/render_test.h"

namespace {

// Checks that loading fills the picture surfaces with the right sizes and fixture colours, and
// that GDI objects are created and released in exact numbers. The parameterised tests run once per
// display mode on the pictures the shared fixture has loaded; two of them release those pictures,
// and one loads them again to count what that costs. Two plain tests then exercise the decoder
// below the surfaces: its read callback over a memory stream, and its handling of a resource that
// is absent.
class AssetsTest : public RenderTest {
protected:
    static uint32_t Colour(int lowId) { return FixtureColour(Id(lowId)); }

    // The surface holds a bitmap of that size showing the picture of that id.
    static ::testing::AssertionResult Holds(const MemSurface& surface, int width, int height,
                                            int lowId) {
        // Zeroed, so a surface without a bitmap is reported as 0 x 0 rather than with stray
        // values.
        BITMAP info{};
        GetObject(surface.Bitmap, sizeof info, &info);
        if (info.bmWidth != width || info.bmHeight != height) {
            return ::testing::AssertionFailure()
                   << "picture " << lowId << " is " << info.bmWidth << " x " << info.bmHeight;
        }
        PixelView pixels = BitmapPixels(surface.Bitmap);
        uint32_t want = Colour(lowId);
        // Stride counts pixels, not bytes, so a 16 x 16 tile ends at 15 * Stride + 15. Each
        // fixture picture is one flat colour, so two opposite corners are enough: a picture drawn
        // too small or off its origin misses one of them.
        uint32_t corner = pixels.Pixels[(height - 1) * pixels.Stride + width - 1];
        if (pixels.Pixels[0] != want || corner != want) {
            return ::testing::AssertionFailure()
                   << "picture " << lowId << " shows " << std::hex << pixels.Pixels[0];
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_P(AssetsTest, EverySurfaceHoldsItsPictureAtItsSize) {
    const RenderAssets& a = Assets;
    int t = Tile(), s = Game.HiRes ? 2 : 1;
    // The ten ids of each group are consecutive, so the surface index is also the offset from the
    // group's first id.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Holds(a.DigitSurfaces[i], t, t, ID_DIGIT_0 + i));
        EXPECT_TRUE(Holds(a.TileSurfaces[i], t, t, ID_TILE_0 + i));
        EXPECT_TRUE(Holds(a.AltTileSurfaces[i], t, t, ID_ALT_TILE_0 + i));
    }
    EXPECT_TRUE(Holds(a.TitleSurface, 240 * s, 280 * s, ID_TITLE));
    EXPECT_TRUE(Holds(a.BackgroundSurface, 240 * s, 160 * s, ID_BACKGROUND));
    EXPECT_TRUE(Holds(a.AboutLogoSurface, 240 * s, 71 * s, ID_ABOUT_LOGO));
    const struct {
        const MemSurface& Surface;
        int Id;
    } tiles[] = {{a.PrevIconSurface, ID_PREV_ICON},       {a.NextIconSurface, ID_NEXT_ICON},
                 {a.RestartIconSurface, ID_RESTART_ICON}, {a.UndoIconSurface, ID_UNDO_ICON},
                 {a.HelpIconSurface, ID_HELP_ICON},       {a.RightMarkerSurface, ID_RIGHT_MARKER},
                 {a.LeftMarkerSurface, ID_LEFT_MARKER}};
    for (const auto& tile : tiles) EXPECT_TRUE(Holds(tile.Surface, t, t, tile.Id));
    const struct {
        const MemSurface& Surface;
        int Id;
    } labels[] = {{a.HelpLabelSurface, ID_HELP_LABEL},
                  {a.NextLabelSurface, ID_NEXT_LABEL},
                  {a.PrevLabelSurface, ID_PREV_LABEL},
                  {a.RestartLabelSurface, ID_RESTART_LABEL},
                  {a.UndoLabelSurface, ID_UNDO_LABEL}};
    for (const auto& label : labels) {
        EXPECT_TRUE(Holds(label.Surface, 48 * s, 24 * s, label.Id));
    }
    // Only the size is compared here, because the focus frame has brackets in its corners and is
    // not one flat colour.
    BITMAP frame{};
    GetObject(a.FocusFrameBitmap, sizeof frame, &frame);
    EXPECT_EQ(frame.bmWidth, 20 * s);
    EXPECT_EQ(frame.bmHeight, 20 * s);
    BITMAP back{};
    GetObject(a.BackBuffer.Bitmap, sizeof back, &back);
    EXPECT_EQ(back.bmWidth, 320 * s);
    EXPECT_EQ(back.bmHeight, 320 * s);
}

// Compares handles, not colours: a new context starts with GDI's stock objects, so a match shows
// that the surface's own brush, pen and bitmap are the ones selected.
TEST_P(AssetsTest, BackBufferKeepsTheWhiteBrushAndPenSelected) {
    HDC back = Assets.BackBuffer.Context;
    EXPECT_EQ(GetCurrentObject(back, OBJ_BRUSH), Assets.BackBuffer.WhiteBrush.GetSafeHandle());
    EXPECT_EQ(GetCurrentObject(back, OBJ_PEN), Assets.BackBuffer.WhitePen.GetSafeHandle());
    EXPECT_EQ(GetCurrentObject(back, OBJ_BITMAP), Assets.BackBuffer.Bitmap.GetSafeHandle());
}

TEST_P(AssetsTest, ReleaseLeavesOnlyTheDecodersObjects) {
    ReleaseAssets();
    int afterRelease = LiveGdiObjectCount();
    // The window context and screen of the test itself, the decoder's shared
    // context and the bitmap of its last decode.
    EXPECT_EQ(afterRelease, 2 + 2);
    EXPECT_NE(ScratchContext(), nullptr);
    EXPECT_NE(PngDecoder().HeldBitmap(), nullptr);
    EXPECT_TRUE(Game.AssetsReleased);
    ReleaseAssets();  // a second call does nothing
    EXPECT_EQ(LiveGdiObjectCount(), afterRelease);
}

TEST_P(AssetsTest, LoadingCreatesOneContextAndBitmapPerSurface) {
    ReleaseAssets();
    int before = LiveGdiObjectCount();
    // The release left this flag set, so it is cleared by hand before the pictures are loaded
    // again.
    Game.AssetsReleased = false;
    LoadAssetsFrom(Scene->Window());
    // 45 picture surfaces, the two dark empty cells and the back buffer, each
    // a context and a bitmap; the focus frame, the brush and the pen.
    EXPECT_EQ(LiveGdiObjectCount() - before, 48 * 2 + 3);
}

INSTANTIATE_TEST_SUITE_P(BothModes, AssetsTest, ::testing::Values(LOW_RES_MODE, HIGH_RES_MODE),
                         ModeName);

// A picture resource fed to the decoder from memory.
TEST(ReadResourceData, DeliversWhatIsLeftThenNothing) {
    BYTE data[1124] = {};
    // Marks the first unread byte, so a read that started from the front of the data would deliver
    // 0 instead of 7.
    data[1024] = 7;
    // The stream starts at position 1024 of 1124, so a request for 1024 bytes can deliver only the
    // last 100.
    ResourceStream stream{1024, sizeof data, data};
    char buffer[1024] = {};
    EXPECT_EQ(ReadResourceData(buffer, 1024, reinterpret_cast<LPARAM>(&stream)), 100u);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(stream.Position, 1124u);
    EXPECT_EQ(ReadResourceData(buffer, 1024, reinterpret_cast<LPARAM>(&stream)), 0u);
    // A zero stream argument also reads as the end of the data.
    EXPECT_EQ(ReadResourceData(buffer, 1024, 0), 0u);
}

TEST(PngImage, MissingPictureDrawsNothing) {
    // This test has no fixture class to set up the pictures, so it registers them itself.
    RegisterFixtureArt();
    HBITMAP target = CreateBitmap(8, 8, 1, 32, nullptr);
    HDC dc = CreateBitmapDC(target, POINT{0, 0}, RECT{0, 0, 8, 8});
    CPngImage& decoder = PngDecoder();
    // No picture has this id, yet both Decode and Draw report success; the absence shows only in
    // the null bitmap and the untouched target.
    EXPECT_TRUE(decoder.Decode(dc, 4242, "PNG", AfxGetResourceHandle()));
    EXPECT_EQ(decoder.HeldBitmap(), nullptr);
    EXPECT_TRUE(decoder.Draw(dc, 0, 0));
    EXPECT_EQ(BitmapPixels(target).Pixels[0], 0u);

    // The same decoder must still work after the missing picture. Drawn at (2, 3), the tile
    // colours that pixel and leaves its left neighbour (1, 3) at 0, which pins the horizontal
    // offset.
    decoder.Decode(dc, ID_TILE_0 + 4, "PNG", AfxGetResourceHandle());
    decoder.Draw(dc, 2, 3);
    PixelView pixels = BitmapPixels(target);
    EXPECT_EQ(pixels.Pixels[3 * pixels.Stride + 2], FixtureColour(ID_TILE_0 + 4));
    EXPECT_EQ(pixels.Pixels[3 * pixels.Stride + 1], 0u);
    // The context goes first, since GDI does not delete a bitmap that is still selected into one.
    DeleteDC(dc);
    DeleteObject(target);
}

}  // namespace
