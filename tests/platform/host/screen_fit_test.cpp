// The screen in a window of any size, as a host that scales it itself shows
// it: the largest whole zoom, centred on black, clipped where the window is
// smaller, only a changed part written again, and points taken back.

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/desktop/screen_fit.h"

namespace {

constexpr uint32_t UNTOUCHED = 0xABCDEF;

// A screen of width x height whose every pixel differs.
struct Screen {
    Screen(int width, int height) : Width(width), Height(height), Pixels(width * height) {
        for (int i = 0; i < width * height; ++i) Pixels[i] = 0x010000u * (i + 1) + 7;
    }
    PixelView View() { return PixelView{Pixels.data(), Width, Height, Width}; }
    int Width, Height;
    std::vector<uint32_t> Pixels;
};

// A window's pixels in rows of pitch, the columns past its width never to be written.
struct Target {
    Target(int width, int height) : Width(width), Height(height), Pitch(width + 3) {
        Pixels.assign(Pitch * height, UNTOUCHED);
    }
    PixelTarget View() { return PixelTarget{Pixels.data(), Width, Height, Pitch}; }
    uint32_t At(int x, int y) const { return Pixels[y * Pitch + x]; }
    int Width, Height, Pitch;
    std::vector<uint32_t> Pixels;
};

// What the window shows at (x, y) by the definition.
uint32_t Expected(const Screen& screen, const ScreenFit& fit, int x, int y) {
    int sx = x - fit.Left, sy = y - fit.Top;
    bool inside =
        sx >= 0 && sy >= 0 && sx < screen.Width * fit.Zoom && sy < screen.Height * fit.Zoom;
    return inside ? screen.Pixels[(sy / fit.Zoom) * screen.Width + sx / fit.Zoom] : 0;
}

void ExpectShown(const Screen& screen, const ScreenFit& fit, const Target& target) {
    for (int y = 0; y < target.Height; ++y) {
        for (int x = 0; x < target.Width; ++x)
            ASSERT_EQ(target.At(x, y), Expected(screen, fit, x, y)) << x << "," << y;
        for (int x = target.Width; x < target.Pitch; ++x) ASSERT_EQ(target.At(x, y), UNTOUCHED);
    }
}

TEST(ScreenFit, TheLargestWholeZoomCentredOrClipped) {
    struct Case {
        int WindowWidth, WindowHeight;
        ScreenFit Fit;
    } cases[] = {
        {7, 4, {1, 0, 0}},    // the screen's own size
        {21, 12, {3, 0, 0}},  // three times
        {23, 17, {3, 1, 2}},  // three times, black around
        {30, 9, {2, 8, 0}},   // the height decides
        {5, 3, {1, -1, 0}},   // smaller: clipped at zoom 1
        {1, 1, {1, -3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.WindowWidth) + "x" + std::to_string(c.WindowHeight));
        ScreenFit fit = FitScreen(c.WindowWidth, c.WindowHeight, 7, 4);
        EXPECT_EQ(fit, c.Fit);
        Screen screen(7, 4);
        Target target(c.WindowWidth, c.WindowHeight);
        RECT drawn = DrawFitted(screen.View(), fit, target.View());
        ExpectShown(screen, fit, target);
        EXPECT_EQ(drawn.left, std::max(0, fit.Left));
        EXPECT_EQ(drawn.bottom, std::min(c.WindowHeight, fit.Top + 4 * fit.Zoom));
    }
}

TEST(ScreenFit, APartWritesOnlyItsOwnPixels) {
    for (int zoom : {1, 2, 3}) {
        SCOPED_TRACE(zoom);
        Screen screen(5, 4);
        ScreenFit fit = FitScreen(5 * zoom + 2, 4 * zoom + 1, 5, 4);
        Target target(5 * zoom + 2, 4 * zoom + 1);
        DrawFitted(screen.View(), fit, target.View());
        Screen before = screen;
        screen.Pixels[2 * 5 + 1] = 0x00FF00;  // inside the part
        screen.Pixels[0] = 0x0000FF;          // outside it
        RECT part{1, 2, 3, 3};
        RECT drawn = DrawPart(screen.View(), part, fit, target.View());
        EXPECT_EQ(drawn.left, fit.Left + zoom);
        EXPECT_EQ(drawn.top, fit.Top + 2 * zoom);
        EXPECT_EQ(drawn.right, fit.Left + 3 * zoom);
        EXPECT_EQ(drawn.bottom, fit.Top + 3 * zoom);
        screen.Pixels[0] = before.Pixels[0];
        ExpectShown(screen, fit, target);
    }
    // A window smaller than the screen takes what of the part it shows.
    Screen screen(7, 4);
    ScreenFit fit = FitScreen(5, 3, 7, 4);
    Target target(5, 3);
    DrawFitted(screen.View(), fit, target.View());
    RECT drawn = DrawPart(screen.View(), RECT{0, 2, 7, 4}, fit, target.View());
    EXPECT_EQ(drawn.left, 0);
    EXPECT_EQ(drawn.right, 5);
    EXPECT_EQ(drawn.top, 2);
    EXPECT_EQ(drawn.bottom, 3);
    ExpectShown(screen, fit, target);
}

TEST(ScreenFit, WindowPointsGoBackToScreenPixels) {
    ScreenFit fit{3, 2, 1};
    struct Case {
        int X, Y;
        POINT Screen;
    } cases[] = {
        {2, 1, {0, 0}}, {4, 3, {0, 0}}, {5, 4, {1, 1}}, {1, 0, {-1, -1}}, {-4, 1, {-2, 0}},
    };
    for (const Case& c : cases) {
        POINT point = WindowToScreen(fit, c.X, c.Y);
        EXPECT_EQ(point.x, c.Screen.x) << c.X;
        EXPECT_EQ(point.y, c.Screen.y) << c.Y;
    }
}

// Moved to a display of another density, the Windows window takes the whole
// zoom nearest the size the system suggests, within the display's room.
TEST(ScreenFit, ADensityChangeKeepsTheNearestWholeZoom) {
    const struct {
        int Width, Height, RoomWidth, RoomHeight, Zoom;
    } cases[] = {
        {720, 960, 3000, 3000, 2},    // zoom 1 at 150 %: halves go up
        {600, 800, 3000, 3000, 1},    // 125 %
        {1440, 1920, 3000, 3000, 3},  // zoom 2 at 150 %
        {1440, 1920, 1000, 1400, 2},  // as far as the room holds
        {240, 320, 200, 200, 1},      // never below 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestWholeZoom(c.Width, c.Height, c.RoomWidth, c.RoomHeight, 480, 640), c.Zoom)
            << c.Width << " x " << c.Height;
}

}  // namespace
