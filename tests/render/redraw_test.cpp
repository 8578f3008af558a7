// The synchronous repaint through a real window of the window layer: one
// Redraw, one frame; and animations that end even where no frame is painted.

#include <gtest/gtest.h>

#include "engine/gamestate.h"
#include "engine/moves.h"
#include "engine/redraw.h"
#include "platform/afxwin.h"
#include "platform/gdi.h"
#include "platform/ui/window.h"
#include "render/assets.h"
#include "render/compose.h"
#include "render/window.h"
#include "tests/render/fixture_art.h"

namespace {

// The game dialog's painting, as its handlers call the presentation.
class GameWindow : public CWnd {
public:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        PaintGameWindow(m_hWnd, dc);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return FALSE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GameWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFixtureArt();
        Game = GameState{};
        SetupScreen(240, 320);
        CreateWindowRecord(&Window, "Zolt", WS_POPUP, 0, RECT{0, 26, 240, 294}, nullptr);
        ShowWindow(Window, SW_SHOW);
        DetectResolution(Window);
        ComputeLayout(Window);
        LoadAssets(Window);
        InstallPresentation();
        SetMainWindow(Window);
        Game.GameStarted = 1;
        // A block of colour 2 at (4, 4) on an empty board, standing on the border.
        for (int i = 0; i < BOARD_CELLS; ++i) Game.Board[i] = CELL_EMPTY;
        for (int col = 0; col < BOARD_SIDE; ++col) CellAt(col, 5) = CELL_WALL;
        CellAt(4, 4) = 2;
        Game.BlockCount = 1;
        FramesBefore = FramesComposed();
    }
    // Frames counted since the test began.
    int64_t Frames() const { return FramesComposed() - FramesBefore; }

    void TearDown() override {
        SetRedrawHook(nullptr);
        SetComposeHook(nullptr);
        SetMainWindow(nullptr);
        ReleaseAssets();
        ResetWindowSystem();
        Game = GameState{};
    }

    // The pixel the window shows at client point (x, y).
    uint32_t WindowPixel(int x, int y) const {
        PixelView view = BitmapPixels(Window.m_hWnd->Surface);
        return view.Pixels[y * view.Stride + x];
    }

    GameWindow Window;
    int64_t FramesBefore = 0;
};

TEST_F(RedrawTest, EachRedrawComposesAndShowsOneFrame) {
    Game.SlideRightRunning = true;
    Game.AnimCol = 4;
    Game.AnimRow = 4;
    Game.AnimColour = 2;
    for (int frame = 1; frame <= 4; ++frame) {
        Redraw(Window);
        EXPECT_EQ(Frames(), frame);
        EXPECT_EQ(Game.AnimOffset, 4 * frame);
        // The window shows the frame just composed: the block moved on.
        int x = CellX(4) + 4 * (frame - 1);
        EXPECT_EQ(WindowPixel(x, CellY(4)), FixtureColour(152));
    }
    EXPECT_FALSE(Game.SlideRightRunning);
    Redraw(Window);
    EXPECT_EQ(Frames(), 5);
    EXPECT_EQ(Game.AnimOffset, 16);  // idle: the record stays as it is
}

TEST_F(RedrawTest, EngineStepAnimatesThroughTheMainWindow) {
    MoveStep(4, 4, "Right");
    EXPECT_EQ(Frames(), 4);
    EXPECT_EQ(CellAt(5, 4), 2);
    MoveStep(5, 4, "Erase");
    EXPECT_EQ(Frames(), 4 + 5);
    EXPECT_EQ(CellAt(5, 4), CELL_EMPTY);
}

TEST_F(RedrawTest, AnimationEndsWhereNoFrameIsComposed) {
    // No window at all, a hidden window, and the title frame, which composes
    // but never advances an animation.
    ShowWindow(Window, SW_HIDE);
    MoveStep(4, 4, "Right");
    EXPECT_EQ(CellAt(5, 4), 2);
    EXPECT_EQ(Frames(), 0);

    ShowWindow(Window, SW_SHOW);
    Game.GameStarted = 0;
    MoveStep(5, 4, "Left");
    EXPECT_EQ(CellAt(4, 4), 2);
    EXPECT_EQ(Frames(), 4);

    Game.FallRunning = true;
    Game.AnimOffset = 0;
    int frames = 0;
    while (Game.FallRunning && frames < 10) {
        Redraw(nullptr);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
}

TEST_F(RedrawTest, EveryFrameIsCountedTheTitleAndTheStartFrameToo) {
    Redraw(Window);
    Game.GameStarted = 0;
    Redraw(Window);
    ComposeStartFrame();  // StartGame's, composed without a paint
    EXPECT_EQ(Frames(), 3);
}

TEST_F(RedrawTest, ResizeMovesTheOriginsAndRepaints) {
    MoveWindow(Window, 0, 26, 320, 188, FALSE);
    ResizeGameWindow(Window);
    EXPECT_EQ(Game.BoardOriginX, 88);
    EXPECT_EQ(Game.PictureOriginX, 40);
    EXPECT_EQ(Game.BoardOriginY, 14);
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(WindowPixel(CellX(4) + 8, CellY(4) + 8), FixtureColour(152));
}

}  // namespace
