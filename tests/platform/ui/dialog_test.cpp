// Modal dialogs: life cycle, keys and close, synchronous paint, input order,
// stylus routing, the screen modes and template controls.

#include <algorithm>

#include "platform/gdi.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

// Drives modal dialogs inside the test process. Each test queues steps with Host.Then and enters
// DoModal, which blocks while its message loop takes the steps one after another. CLogDlg writes
// its handlers' calls into Log as short texts, and the tests compare these with the expected
// order, next to return values, rectangles and pixels. Steps have to be queued before DoModal and
// read m_hWnd only when they run, because the window exists only inside that call. The last tests
// count drawing objects and check paints that are put off until the surface is looked at.
TEST_F(UiTest, ModalLifeRunsInitShowPaintThenEndsAndDestroysTheWindow) {
    CLogDlg dialog;
    Host.Then([] { Press(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The client height is the 320 of the screen less two bars of 26. Escape arrives as the cancel
    // command, so no key entry appears.
    EXPECT_EQ(dialog.Log,
              (Log{"size 240x268", "init", "show", "erase", "paint", "cancel", "hide", "destroy"}));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(TopWindow(), nullptr);
}

// The quit is asked for first but delivered last: a message posted after it still overtakes it.
TEST_F(UiTest, PostedQuitComesOnceNothingElseWaitsAndEndsEveryLoop) {
    PostQuitMessage(3);
    PostMessage(nullptr, WM_COMMAND, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_COMMAND);
    // Asking twice shows that the quit is not used up by the first loop that sees it; nested loops
    // each need to get it in order to end.
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 3u);
    }
}

// No step closes this dialog. The key is still handled, then DoModal gives -1, which neither
// button returns, and the quit with code 0 remains for the next loop.
TEST_F(UiTest, EndOfTheInputQuitsAfterWhatCameBefore) {
    CLogDlg dialog;
    Host.Then([] { Press('A', 'a'); });
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(CountOf(dialog.Log, "key 65"), 1);
    EXPECT_EQ(dialog.Log.back(), "destroy");
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(UiTest, EnterIsTheOkCommandAndCloseTheCancelCommand) {
    CLogDlg dialog;
    Host.Then([] { Press(VK_RETURN); });
    Host.Then([] { RequestClose(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Enter only logs "ok" and leaves the dialog open; the close request is what ends it.
    Log tail(dialog.Log.end() - 5, dialog.Log.end());
    EXPECT_EQ(tail, (Log{"ok", "close", "cancel", "hide", "destroy"}));
    EXPECT_EQ(CountOf(dialog.Log, "key 13"), 0);  // the dialog took Enter itself
}

TEST_F(UiTest, UpdateWindowPaintsOnceBeforeReturningAndOnlyWhenInvalid) {
    CLogDlg dialog;
    std::vector<long> paintsAfter;
    dialog.OnEvent = [&](CLogDlg& self, const std::string& entry) {
        // VK_SPACE is 32. Other entries come through this callback too and must not start another
        // paint.
        if (entry != "key 32") return;
        int framesBefore = Host.Frames;
        self.Invalidate(FALSE);
        self.UpdateWindow();
        // The first paint on opening counts as 1, so the forced one makes 2 and the second call
        // leaves it at 2.
        paintsAfter.push_back(CountOf(self.Log, "paint"));
        self.UpdateWindow();  // nothing invalid: no paint
        paintsAfter.push_back(CountOf(self.Log, "paint"));
        EXPECT_EQ(Host.Frames, framesBefore + 1);
    };
    Host.Then([] { Press(VK_SPACE); });
    Host.Then([] { Press(VK_ESCAPE); });
    dialog.DoModal();
    EXPECT_EQ(paintsAfter, (std::vector<long>{2, 2}));
    EXPECT_EQ(CountOf(dialog.Log, "erase"), 1);  // only the first paint erases
}

// The tap has already queued its lift when the handler presses A. The paint asked for in the
// handler comes at once, while the lift and then the key wait until it returns.
TEST_F(UiTest, InputArrivingDuringAHandlerWaitsUntilItReturns) {
    CLogDlg dialog;
    dialog.OnEvent = [](CLogDlg& self, const std::string& entry) {
        if (entry != "down 10,20") return;
        Press('A', 'a');
        self.Invalidate(FALSE);
        self.UpdateWindow();
    };
    // The dialog is captured by reference because its handle is still null when this step is
    // queued.
    Host.Then([&] { TapClient(dialog.m_hWnd, 10, 20); });
    Host.Then([] { Press(VK_ESCAPE); });
    dialog.DoModal();
    auto down = std::find(dialog.Log.begin(), dialog.Log.end(), "down 10,20");
    ASSERT_NE(down, dialog.Log.end());
    EXPECT_EQ(Log(down, down + 5), (Log{"down 10,20", "paint", "up 10,20", "key 65", "char a"}));
}

TEST_F(UiTest, StylusReachesTheClientOnlyInsideTheWindowAndDragsOnlyWhilePressed) {
    CLogDlg dialog;
    Host.Then([] {
        QueueStylus(StylusAction::Move, POINT{50, 50});  // not pressed: dropped
        QueueStylus(StylusAction::Down, POINT{50, 50});
        QueueStylus(StylusAction::Move, POINT{-5, 300});  // captured: still the dialog's
        QueueStylus(StylusAction::Up, POINT{60, 30});
        TapScreen(5, 5);      // task bar
        TapScreen(200, 310);  // menu bar strip, off the Menu button
        // An arrow key has no character, so it logs only a key entry, here marked as a repeat.
        QueueKey(VK_LEFT, 0, true);
        Press('B', 'b');
    });
    Host.Then([] { Press(VK_ESCAPE); });
    dialog.DoModal();
    Log input;
    for (const std::string& entry : dialog.Log)
        if (entry.rfind("down", 0) == 0 || entry.rfind("up", 0) == 0 ||
            entry.rfind("move", 0) == 0 || entry.rfind("key", 0) == 0 ||
            entry.rfind("char", 0) == 0)
            input.push_back(entry);
    // The window starts 26 pixels down the screen, so y 50 becomes 24, 300 becomes 274 and 30
    // becomes 4. The taps on the two bars leave nothing.
    EXPECT_EQ(input,
              (Log{"down 50,24", "move -5,274", "up 60,4", "key 37 repeat", "key 66", "char b"}));
}

// A screen size and the client area expected on it. Top is the height of one bar, and the client
// height is the screen's less two of them: 640 - 2 * 52 = 536.
struct ScreenCase {
    int Width, Height;
    int ClientWidth, ClientHeight, Top;
};

class ScreenModeTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenModeTest, GameLikeDialogFillsTheScreenBetweenTheBars) {
    ScreenCase mode = GetParam();
    // The screen is set before the dialog is created, so that the window is laid out for it.
    UseScreen(mode.Width, mode.Height);
    CLogDlg dialog;
    RECT client{}, window{};
    int horizontal = 0;
    // Measured inside a step, since the window is destroyed by the time DoModal returns.
    Host.Then([&] {
        dialog.GetClientRect(&client);
        dialog.GetWindowRect(&window);
        HDC dc = GetDC(dialog.m_hWnd);
        horizontal = GetDeviceCaps(dc, HORZRES);
        ReleaseDC(dialog.m_hWnd, dc);
        RequestClose();
    });
    dialog.DoModal();
    EXPECT_EQ(client.right, mode.ClientWidth);
    EXPECT_EQ(client.bottom, mode.ClientHeight);
    EXPECT_EQ(window.top, mode.Top);
    EXPECT_EQ(horizontal, mode.Width);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenModeTest,
                         ::testing::Values(ScreenCase{240, 320, 240, 268, 26},
                                           ScreenCase{480, 640, 480, 536, 52},
                                           ScreenCase{320, 240, 320, 188, 26},
                                           ScreenCase{640, 480, 640, 376, 52}));

TEST_F(UiTest, AboutLikeDialogPlacesItsControlsByDialogUnitsAndItsButtonEndsIt) {
    CLogDlg about(AboutLikeTemplate(), false);
    // Lets the OK command end this dialog; without it the handler would only log.
    about.OkEnds = true;
    RECT client{}, window{};
    std::vector<ControlRecord> controls;
    Host.Then([&] {
        about.GetClientRect(&client);
        about.GetWindowRect(&window);
        // Copied out, because the window's record does not outlive DoModal.
        controls = about.m_hWnd->Controls;
        // Client y 220 lies on the button, which spans 210 to 233, and 260 lies below it. The
        // added 26 turns client y into screen y.
        QueueStylus(StylusAction::Down, POINT{100, 26 + 220});
        QueueStylus(StylusAction::Up, POINT{100, 26 + 260});  // lifted off the button: nothing
    });
    Host.Then([&] { TapClient(about.m_hWnd, 100, 220); });
    EXPECT_EQ(about.DoModal(), IDOK);
    // This dialog also covers the menu bar: 320 - 26 = 294, where the game-like one stops at 268.
    EXPECT_EQ(client.bottom, 294);
    EXPECT_EQ(window.top, 26);
    ASSERT_EQ(controls.size(), 2u);
    const RECT& button = controls[0].Rect;
    const RECT& text = controls[1].Rect;
    EXPECT_EQ((std::vector<LONG>{button.left, button.top, button.right, button.bottom}),
              (std::vector<LONG>{76, 210, 163, 233}));
    // Below a logo at y 54..125: the text, then the link strip 190..210, then OK.
    EXPECT_GE(text.top, 125);
    EXPECT_LE(text.bottom, 190);
    EXPECT_GE(button.top, 210);
    EXPECT_EQ(CountOf(about.Log, "down 100,220"), 0);  // the button took the presses
    EXPECT_EQ(CountOf(about.Log, "ok"), 1);            // once: the first lift was off the button
}

// Pressing the button and dragging off and on again repaints the controls;
// the static text beside it must look as it did at first.
TEST_F(UiTest, ControlsRepaintedByAPressedButtonLookAsBefore) {
    CDialog about(AboutLikeTemplate());  // default painting: the white background
    std::vector<uint32_t> before, after;
    // Reads the text's rectangle from the composed screen, adding the 26 by which the window is
    // moved down.
    auto textPixels = [&](std::vector<uint32_t>* out) {
        RECT text = about.m_hWnd->Controls[1].Rect;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x) out->push_back(ScreenPixel(x, 26 + y));
    };
    Host.Then([&] {
        textPixels(&before);
        QueueStylus(StylusAction::Down, POINT{100, 26 + 220});
        // Each crossing of the button's edge repaints it. The last move ends off the button, so it
        // looks released again when the pixels are compared.
        for (int i = 0; i < 3; ++i) {
            QueueStylus(StylusAction::Move, POINT{100, 26 + 260});
            QueueStylus(StylusAction::Move, POINT{100, 26 + 220});
        }
        QueueStylus(StylusAction::Move, POINT{100, 26 + 260});
    });
    Host.Then([&] {
        textPixels(&after);
        // Lifting off the button does not press it, so Enter has to end the dialog.
        QueueStylus(StylusAction::Up, POINT{100, 26 + 260});
        Press(VK_RETURN);
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    ASSERT_EQ(after.size(), before.size());
    // An area without any white would show that the text's background was not on the screen at
    // all, and the comparison would then prove nothing.
    EXPECT_GT(std::count(before.begin(), before.end(), 0xFFFFFFu), 0);
    EXPECT_TRUE(before == after) << "the text was drawn again over itself";
}

// Twice as large, and the OK button clear of the high-resolution link strip
// (380..419) that the About box paints above it.
TEST_F(UiTest, DialogUnitsDoubleOnTheWideScreens) {
    UseScreen(480, 640);
    // The third and fourth arguments are a width and a height, while the result holds edges: 326 -
    // 151 = 175 and 465 - 420 = 45. The top of 420 is the first row below the strip.
    RECT rect = DialogUnitsToPixels(43, 129, 50, 14);
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{151, 420, 326, 465}));
}

TEST_F(UiTest, NestedModalDialogTakesTheInputUntilItEnds) {
    CLogDlg game;
    CLogDlg about(AboutLikeTemplate(), false);
    // The second DoModal runs its own loop inside the game's handler and takes the next steps from
    // the same queue; the game's loop goes on once it returns.
    game.OnEvent = [&](CLogDlg&, const std::string& entry) {
        if (entry == "count") {
            EXPECT_EQ(about.DoModal(), IDCANCEL);
        }
    };
    Host.Then([&] { PostMessage(game.m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_COUNT, 0), 0); });
    Host.Then([] { Press('X', 'x'); });   // the About box's
    Host.Then([] { Press(VK_ESCAPE); });  // ends the About box
    Host.Then([] { Press('Y', 'y'); });   // the game's again
    Host.Then([] { RequestClose(); });
    EXPECT_EQ(game.DoModal(), IDCANCEL);
    EXPECT_EQ(CountOf(about.Log, "char x"), 1);
    EXPECT_EQ(CountOf(game.Log, "char x"), 0);
    EXPECT_EQ(CountOf(game.Log, "char y"), 1);
}

TEST_F(UiTest, CloseRequestAnswersABoxInFrontThenClosesTheMainWindow) {
    CLogDlg game;
    int answer = 0;
    // Routes MessageBox to the drawn box, which waits for an answer in a loop of its own.
    SetMessageBoxHandler(&ShowMessageBox);
    game.OnEvent = [&](CLogDlg& self, const std::string& entry) {
        if (entry == "count") answer = MessageBox(self.m_hWnd, "Restart level?", "Zolt", MB_YESNO);
    };
    Host.Then([&] {
        SetMainWindow(game.m_hWnd);
        PostMessage(game.m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_COUNT, 0), 0);
    });
    // This single request does both: the box answers with its default, Yes, and then the main
    // window gets one close.
    Host.Then([] { RequestClose(); });
    EXPECT_EQ(game.DoModal(), IDCANCEL);
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(CountOf(game.Log, "close"), 1);
}

TEST_F(UiTest, ResizingSendsTheNewClientSizeAndRepaints) {
    CLogDlg dialog;
    Host.Then([&] { MoveWindow(dialog.m_hWnd, 0, 26, 300, 200, TRUE); });
    Host.Then([&] {
        RECT client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.right, 300);
        EXPECT_EQ(client.bottom, 200);
        RequestClose();
    });
    dialog.DoModal();
    auto size = std::find(dialog.Log.begin(), dialog.Log.end(), "size 300x200");
    ASSERT_NE(size, dialog.Log.end());
    // The search starts at the size entry, so the paint made on opening cannot satisfy it.
    EXPECT_NE(std::find(size, dialog.Log.end(), "paint"), dialog.Log.end());
}

}  // namespace

namespace {

TEST_F(UiTest, WindowsGiveBackEveryDrawingObjectTheyTook) {
    // Composing once before counting puts the screen's lasting bitmap into both counts; otherwise
    // it would look like a leak.
    ComposeScreen();  // the screen's own bitmap lives on
    int before = LiveGdiObjectCount();
    {
        // The inner block destroys the dialog object before the second count.
        CLogDlg dialog;
        SetMessageBoxHandler(&ShowMessageBox);
        Host.Then([&] {
            MoveWindow(dialog.m_hWnd, 0, 26, 200, 100, TRUE);
            CDC* dc = dialog.GetDC();
            dialog.ReleaseDC(dc);
            // Gives its device context back when the step returns.
            CClientDC client(&dialog);
            TapScreen(10, 310);  // the popup
        });
        Host.Then([] { Press(VK_ESCAPE); });
        // Opened from within a step, so its loop takes the Enter queued next, and the close is
        // left for the dialog.
        Host.Then([&] { MessageBox(dialog.m_hWnd, "Text.", "Zolt", MB_OK | MB_ICONERROR); });
        Host.Then([] { Press(VK_RETURN); });
        Host.Then([] { RequestClose(); });
        dialog.DoModal();
        ComposeScreen();
    }
    EXPECT_EQ(LiveGdiObjectCount(), before);
}

}  // namespace

namespace {

// A paint whose pixels wait: drawn once, before the first look at its
// surface, and never on a surface made after it.
int PendingDraws = 0;
// Counts its calls and marks the surface's first pixel, which appears at screen point 0,26 for the
// window below.
void DrawRed(HWND window) {
    ++PendingDraws;
    PixelView pixels = BitmapPixels(window->Surface);
    pixels.Pixels[0] = 0xFF0000;
}

TEST_F(UiTest, APendingPaintIsDrawnBeforeItsSurfaceIsLookedAtAndLapsesWithIt) {
    HWND window = CreateWindowRecord(nullptr, "", WS_POPUP, 0, RECT{0, 26, 100, 100}, nullptr);
    ShowWindow(window, SW_SHOW);
    PendingDraws = 0;
    SetPendingPaint(window, DrawRed);
    EXPECT_EQ(PendingDraws, 0);
    // The first look draws the waiting paint, and the look after it finds nothing left to draw.
    EXPECT_EQ(ScreenPixel(0, 26), 0xFF0000u);
    ScreenPixel(0, 26);
    EXPECT_EQ(PendingDraws, 1);

    SetPendingPaint(window, DrawRed);
    ReleaseDC(window, GetDC(window));  // whoever draws on it draws over it
    // Asking for a device context draws the waiting paint first, so that later drawing ends up on
    // top of it.
    EXPECT_EQ(PendingDraws, 2);

    SetPendingPaint(window, DrawRed);
    MoveWindow(window, 0, 26, 50, 50, FALSE);  // a new surface
    EXPECT_NE(ScreenPixel(0, 26), 0xFF0000u);
    // Resizing replaced the surface, so the waiting paint was dropped without being called.
    EXPECT_EQ(PendingDraws, 2);
}

}  // namespace
