// The shell: menu bar and popup by stylus and keys, the caption's OK button,
// and what ShellExecuteEx accepts.

#include "platform/aygshell.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

int CommandCount(const CLogDlg& dialog) { return static_cast<int>(CountOf(dialog.Log, "count")); }

// Item rows of the open popup sit above the menu bar, the last item lowest.
// The test menu: Count, Note, Ask, separator, About, Sleep, Link.
constexpr int MENU_X = 10;
// On the 240 x 320 screen that UiTest sets up, the menu bar fills y 294 to 319, so 310 is well
// inside it, and x 10 is on its one button at the left.
constexpr int MENU_Y = 310;
// Comes to y 164: the rows take 6 * 22 + 7 = 139 pixels, so the first starts at 294 - 2 - 139 =
// 153, and 11 more is half a row. Valid only for this screen height and this list of items.
POINT CountItem() {
    // Six items of 22 pixels, one separator of 7, 2 of padding above the bar's top 294.
    return POINT{30, 294 - 2 - 6 * 22 - 7 + 11};
}

// Each Then step runs when the dialog next waits for input, so a tap queued in one step has been
// handled before the next step looks at its effect. Nothing runs until DoModal starts waiting.
TEST_F(UiTest, MenuButtonOpensThePopupAndAPickSendsItsCommand) {
    CLogDlg dialog;
    bool openAfterTap = false;
    Host.Then([] { TapScreen(MENU_X, MENU_Y); });
    Host.Then([&] {
        openAfterTap = MenuPopupOpen();
        POINT item = CountItem();
        TapScreen(item.x, item.y);
    });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_TRUE(openAfterTap);
    EXPECT_EQ(CommandCount(dialog), 1);
}

TEST_F(UiTest, TapOutsideThePopupClosesItWithoutCommandOrInput) {
    CLogDlg dialog;
    Host.Then([] { TapScreen(MENU_X, MENU_Y); });
    Host.Then([] { TapScreen(200, 60); });
    Host.Then([] { EXPECT_FALSE(MenuPopupOpen()); });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(CommandCount(dialog), 0);
    // Matches on the prefix, so a press logged at whatever position would count. Had the closing
    // tap gone through, it would read "down 200,34", the task bar's 26 pixels taken off y 60.
    EXPECT_EQ(std::count_if(dialog.Log.begin(), dialog.Log.end(),
                            [](const std::string& e) { return e.rfind("down", 0) == 0; }),
              0);
}

TEST_F(UiTest, PopupWorksByKeysAndKeepsThemFromTheWindow) {
    CLogDlg dialog;
    Host.Then([] { TapScreen(MENU_X, MENU_Y); });
    Host.Then([] {
        Press(VK_DOWN);  // Count
        Press(VK_DOWN);  // Note
        Press(VK_UP);    // Count
        Press(VK_RETURN);
    });
    Host.Then([] { TapScreen(MENU_X, MENU_Y); });
    Host.Then([] { Press(VK_ESCAPE); });  // closes the popup, not the dialog
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    // The one command comes from the first popup, where Down, Down, Up ends on Count; the second
    // is left by Escape and must add none.
    EXPECT_EQ(CommandCount(dialog), 1);
    EXPECT_EQ(CountOf(dialog.Log, "cancel"),
              1);  // from the close only
    EXPECT_EQ(CountOf(dialog.Log, "key 40"), 0);
}

// Keys typed ahead of the host's Menu key (while a move ran, say) reach the
// window first; only those after it go to the popup.
TEST_F(UiTest, MenuKeyOpensThePopupInTurnWithTheInputBeforeIt) {
    CLogDlg dialog;
    // All four are queued in one step, so only their order in the queue can decide who gets which
    // key: 39 is VK_RIGHT and goes to the window, 40 is VK_DOWN and goes to the popup.
    Host.Then([] {
        Press(VK_RIGHT);
        QueueMenuKey();
        Press(VK_DOWN);  // Count
        Press(VK_RETURN);
    });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(CountOf(dialog.Log, "key 39"), 1);
    EXPECT_EQ(CountOf(dialog.Log, "key 40"), 0);
    EXPECT_EQ(CommandCount(dialog), 1);
}

TEST_F(UiTest, MenuBarNeedsItsTemplate) {
    CLogDlg dialog(GameLikeTemplate(), false);
    // Starts as TRUE so that the test also fails if the step never runs.
    BOOL inserted = TRUE;
    RECT client{};
    Host.Then([&] {
        // 9999 is no menu of the test resource set, which holds only TEST_MENUBAR.
        inserted = dialog.m_dlgCommandBar.InsertMenuBar(9999);
        dialog.GetClientRect(&client);
        RequestClose();
    });
    dialog.DoModal();
    EXPECT_FALSE(inserted);
    // 320 less the task bar's 26; a menu bar would take another 26 and leave 268.
    EXPECT_EQ(client.bottom, 294);  // no strip taken
}

// OkEnds stays false here, so the first tap on the button only logs "ok" and the dialog lives on
// to be tapped again at the same spot once the button is hidden.
TEST_F(UiTest, CaptionOkButtonSendsOkUntilTheShellHidesIt) {
    CLogDlg dialog;
    Host.Then([] { TapScreen(222, 13); });
    Host.Then([&] { SHDoneButton(dialog.m_hWnd, SHDB_HIDE); });
    Host.Then([] { TapScreen(222, 13); });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(CountOf(dialog.Log, "ok"), 1);
}

TEST_F(UiTest, TaskBarShowsTheActiveCaptionInWhite) {
    CLogDlg dialog;
    bool whiteText = false;
    Host.Then([&] {
        // One white pixel in the caption's part of the task bar is enough, which keeps the test
        // free of the exact glyph shapes.
        for (int x = 26; x < 80 && !whiteText; ++x)
            for (int y = 4; y < 22 && !whiteText; ++y) whiteText = ScreenPixel(x, y) == 0xFFFFFFu;
        RequestClose();
    });
    dialog.DoModal();
    EXPECT_TRUE(whiteText);
}

struct ShellCase {
    DWORD Size;
    const char* Verb;
    const char* File;
    BOOL Accepted;
};

class ShellExecuteTest : public UiTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(ShellExecuteTest, OpensOnlyWebAddresses) {
    const ShellCase& c = GetParam();
    SHELLEXECUTEINFO info{};
    info.cbSize = c.Size;
    info.lpVerb = c.Verb;
    info.lpFile = c.File;
    info.nShow = SW_SHOWNORMAL;
    EXPECT_EQ(ShellExecuteEx(&info), c.Accepted);
    // A refused call must not have reached the host either, whatever it returned.
    EXPECT_EQ(Host.Opened.size(), c.Accepted ? 1u : 0u);
}

// Each refused case differs from the first accepted one in a single field, so a failure points at
// the rule that broke. The upper-case address shows that the scheme is compared without regard to
// case.
INSTANTIATE_TEST_SUITE_P(Addresses, ShellExecuteTest,
                         ::testing::Values(ShellCase{60, "open", "https://example.com/", TRUE},
                                           ShellCase{sizeof(SHELLEXECUTEINFO), "open",
                                                     "http://example.com/a?b=c", TRUE},
                                           ShellCase{60, "open", "HTTPS://EXAMPLE.COM", TRUE},
                                           ShellCase{0, "open", "https://example.com/", FALSE},
                                           ShellCase{60, "print", "https://example.com/", FALSE},
                                           ShellCase{60, nullptr, "https://example.com/", FALSE},
                                           ShellCase{60, "open", "file:///etc/passwd", FALSE},
                                           ShellCase{60, "open", "-display :0", FALSE},
                                           ShellCase{60, "open", "https://", FALSE},
                                           ShellCase{60, "open", "https://a b", FALSE},
                                           ShellCase{60, "open", "https://a\nb", FALSE},
                                           ShellCase{60, "open", nullptr, FALSE}));

}  // namespace
