// Turning the screen: dialogs refill their room through WM_SIZE, message boxes
// and the Menu popup follow, the turn waits its turn in the input, and turning
// back gives back the same screen.

#include <algorithm>

#include "platform/gdi.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/screen_pixels.h"

namespace {

SIZE ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

TEST_F(UiTest, TurnedDialogGetsItsNewRoomAndTheScreenIsShownOnceWhole) {
    CLogDlg dialog;
    std::vector<uint32_t> first, back;
    int framesBefore = -1, framesOfTurn = -1;
    SIZE turned{};
    Host.Then([&] {
        first = ScreenPixels();
        dialog.Log.clear();
        framesBefore = Host.Frames;
        QueueRotate();
    });
    Host.Then([&] {
        framesOfTurn = Host.Frames - framesBefore;
        turned = ClientOf(dialog.m_hWnd);
        EXPECT_EQ(ScreenWidth(), 320);
        EXPECT_EQ(MenuBarArea().top, 214);
        QueueRotate();
    });
    Host.Then([&] {
        back = ScreenPixels();
        RequestClose();
    });
    dialog.DoModal();
    EXPECT_EQ(turned.cx, 320);
    EXPECT_EQ(turned.cy, 188);
    Log turn(dialog.Log.begin(), std::find(dialog.Log.begin(), dialog.Log.end(), "close"));
    EXPECT_EQ(turn, (Log{"size 320x188", "erase", "paint", "size 240x268", "erase", "paint"}));
    EXPECT_EQ(framesOfTurn, 1);
    EXPECT_TRUE(back == first);
}

// A turn asked for while a handler runs (a move being animated) is taken up
// after the input queued before it, once the handler has returned.
TEST_F(UiTest, TurnWaitsForTheHandlerAndTheInputBeforeIt) {
    CLogDlg dialog;
    std::vector<int> widths;
    dialog.OnEvent = [&](CLogDlg& self, const std::string& entry) {
        if (entry.rfind("key", 0) != 0) return;
        widths.push_back(ScreenWidth());
        if (entry != "key 65") return;
        QueueRotate();
        Press('C');
        for (int frame = 0; frame < 3; ++frame) {
            self.Invalidate(FALSE);
            self.UpdateWindow();
            widths.push_back(ScreenWidth());
        }
    };
    Host.Then([] {
        Press('A');
        Press('B');
    });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(widths, (std::vector<int>{240, 240, 240, 240, 240, 320}));  // A, its frames, B; C
    auto size = std::find(dialog.Log.begin(), dialog.Log.end(), "size 320x188");
    ASSERT_NE(size, dialog.Log.end());
    EXPECT_EQ(std::find(dialog.Log.begin(), size, "key 67"), size);  // C came after the turn
}

// The box stays open over the turned dialog, centred in the new screen.
TEST_F(UiTest, MessageBoxStaysOpenCentredOverTheTurnedDialog) {
    CLogDlg dialog;
    SetMessageBoxHandler(&ShowMessageBox);
    RECT before{}, after{};
    int answer = 0;
    Host.Then([&] {
        answer = MessageBox(dialog.m_hWnd, "Restart level?", "Zolt", MB_YESNO);
        RequestClose();
    });
    Host.Then([&] {
        GetWindowRect(TopWindow(), &before);
        QueueRotate();
    });
    Host.Then([&] {
        GetWindowRect(TopWindow(), &after);
        Press('N');
    });
    dialog.DoModal();
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_EQ(after.left, (320 - (before.right - before.left)) / 2);
    EXPECT_EQ(after.top, 26 + (214 - (after.bottom - after.top)) / 2);
    EXPECT_EQ(CountOf(dialog.Log, "size 320x188"), 1);
}

// Open across the turn, the popup stands on the new menu bar and its items
// answer there.
TEST_F(UiTest, MenuPopupStaysOpenOnTheTurnedMenuBar) {
    CLogDlg dialog;
    Host.Then([] {
        TapScreen(10, 310);
        QueueRotate();
    });
    Host.Then([] {
        EXPECT_TRUE(MenuPopupOpen());
        TapScreen(30, 214 - 2 - 6 * 22 - 7 + 11);  // Count, above the bar's top at 214
    });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(CountOf(dialog.Log, "count"), 1);
}

// Turned to where it no longer fits, a dialog scrolls; turned back it looks as
// it did before.
TEST_F(UiTest, TurnedDialogScrollsWhereItDoesNotFit) {
    CLogDlg about(AboutLikeTemplate(), false);
    std::vector<uint32_t> first, back;
    int range = -1;
    Host.Then([&] {
        first = ScreenPixels();
        QueueRotate();
    });
    Host.Then([&] {
        range = ScrollRange(about.m_hWnd);
        TapScreen(313, 220);  // page to the end
        QueueRotate();
    });
    Host.Then([&] {
        back = ScreenPixels();
        RequestClose();
    });
    about.DoModal();
    EXPECT_EQ(range, 40);
    EXPECT_TRUE(back == first);
}

}  // namespace
