// The drawn message box: every style and answer, by keys and by stylus;
// the window under it repaints but gets no input.

#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/screen_pixels.h"

namespace {

struct AnswerCase {
    const char* Name;
    UINT Style;
    std::function<void()> Input;
    int Answer;
};

// The screen point of a button of the open box.
POINT ButtonPoint(int id) {
    HWND box = TopWindow();
    for (const ControlRecord& control : box->Controls)
        if (control.Id == id) {
            POINT point{(control.Rect.left + control.Rect.right) / 2,
                        (control.Rect.top + control.Rect.bottom) / 2};
            ClientToScreen(box, &point);
            return point;
        }
    ADD_FAILURE() << "no button " << id;
    return POINT{0, 0};
}

void TapButton(int id) {
    POINT point = ButtonPoint(id);
    TapScreen(point.x, point.y);
}

class MessageBoxTest : public UiTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxTest, AnswersByKeyOrStylus) {
    const AnswerCase& c = GetParam();
    Host.Then(c.Input);
    EXPECT_EQ(ShowMessageBox(nullptr, "Some text that is long enough to wrap over lines.", "Zolt",
                             c.Style),
              c.Answer);
    EXPECT_EQ(TopWindow(), nullptr);
}

const UINT YES_NO = MB_YESNO;
const UINT ERROR_OK = MB_OK | MB_ICONERROR;

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxTest,
    ::testing::Values(AnswerCase{"OkEnter", MB_OK, [] { Press(VK_RETURN); }, IDOK},
                      AnswerCase{"OkEscape", ERROR_OK, [] { Press(VK_ESCAPE); }, IDOK},
                      AnswerCase{"OkTap", ERROR_OK, [] { TapButton(IDOK); }, IDOK},
                      AnswerCase{"YesNoEnter", YES_NO, [] { Press(VK_RETURN); }, IDYES},
                      AnswerCase{"YesNoEscape", YES_NO, [] { Press(VK_ESCAPE); }, IDNO},
                      AnswerCase{"YesNoY", YES_NO, [] { Press('Y', 'y'); }, IDYES},
                      AnswerCase{"YesNoN", YES_NO | MB_ICONERROR, [] { Press('N', 'n'); }, IDNO},
                      AnswerCase{"YesNoTapYes", YES_NO, [] { TapButton(IDYES); }, IDYES},
                      AnswerCase{"YesNoTapNo", YES_NO, [] { TapButton(IDNO); }, IDNO},
                      AnswerCase{"YesNoClose", YES_NO, [] { RequestClose(); }, IDYES}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.Name); });

TEST_F(UiTest, BoxWithNoAnswerLeftTakesItsDefault) {
    EXPECT_EQ(ShowMessageBox(nullptr, "No input comes.", "Zolt", MB_YESNO), IDYES);
}

TEST_F(UiTest, WindowUnderTheBoxRepaintsButGetsNoInput) {
    CLogDlg game;
    game.OnEvent = [](CLogDlg& self, const std::string& entry) {
        if (entry == "count")
            self.Log.push_back(
                "answer " + std::to_string(ShowMessageBox(self.m_hWnd, "Sure?", "Zolt", MB_YESNO)));
    };
    Host.Then([&] { PostMessage(game.m_hWnd, WM_COMMAND, MAKEWPARAM(CMD_COUNT, 0), 0); });
    Host.Then([&] {
        TapScreen(20, 40);  // on the game window, outside the box
        Press('B', 'b');    // the box ignores it; the game must not see it
        game.Invalidate(FALSE);
    });
    Host.Then([] { TapButton(IDNO); });
    Host.Then([] { RequestClose(); });
    game.DoModal();
    auto count = std::find(game.Log.begin(), game.Log.end(), "count");
    ASSERT_NE(count, game.Log.end());
    // It repaints while the box is up, and again once the box is gone.
    EXPECT_EQ(std::vector<std::string>(count + 1, count + 5),
              (std::vector<std::string>{"paint", "answer 7", "erase", "paint"}));
}

// A box opened by a press takes the rest of the gesture: its moves and lift
// must not reach the window under it while it is open (the game's help button
// opens its text at the press), yet the lift ends the press once it closes.
TEST_F(UiTest, GestureBegunUnderABoxEndsAfterTheBoxCloses) {
    CLogDlg game;
    bool boxOpen = false;
    game.OnEvent = [&boxOpen](CLogDlg& self, const std::string& entry) {
        EXPECT_FALSE(boxOpen) << entry << " reached the window under the box";
        if (entry.rfind("down", 0) != 0) return;
        boxOpen = true;
        ShowMessageBox(self.m_hWnd, "Help text.", "Help", MB_OK);
        boxOpen = false;
    };
    Host.Then([] { QueueStylus(StylusAction::Down, POINT{20, 40}); });
    Host.Then([] {
        QueueStylus(StylusAction::Move, POINT{24, 40});
        QueueStylus(StylusAction::Up, POINT{24, 40});
    });
    Host.Then([] { TapButton(IDOK); });
    Host.Then([] { RequestClose(); });
    game.DoModal();
    std::vector<std::string> stylus;
    for (const std::string& entry : game.Log)
        if (entry.rfind("down", 0) == 0 || entry.rfind("move", 0) == 0 || entry.rfind("up", 0) == 0)
            stylus.push_back(entry);
    EXPECT_EQ(stylus, (std::vector<std::string>{"down 20,14", "up 24,14"}));
}

TEST_F(UiTest, BoxShowsCaptionBarAndTheErrorIconOnlyWhenAsked) {
    int redPixels[2] = {};
    uint32_t captionPixel = 0;
    RECT box{};
    for (int i = 0; i < 2; ++i) {
        Host.Then([&, i] {
            GetWindowRect(TopWindow(), &box);
            PixelView screen = BitmapPixels(ComposeScreen());
            captionPixel = screen.Pixels[(box.top + 2) * screen.Stride + box.left + 2];
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    redPixels[i] += screen.Pixels[y * screen.Stride + x] == 0xD01818u;
            Press(VK_RETURN);
        });
        ShowMessageBox(nullptr, "Text.", "Zolt", i == 0 ? MB_OK : MB_OK | MB_ICONERROR);
    }
    EXPECT_EQ(redPixels[0], 0);
    EXPECT_GT(redPixels[1], 200);          // a disc of radius 12, less its cross
    EXPECT_GT(captionPixel & 0xFF, 120u);  // the caption bar's blue
    EXPECT_LT(captionPixel >> 16, 60u);
    EXPECT_EQ(box.right - box.left, 232);
    EXPECT_GT(box.top, 26);
}

// Turned, the screen has room at the sides but not below: a box whose text
// would wrap taller than the room between the bars takes only as much more
// width as lets it clear the menu bar, where upright it keeps its width and
// place. Under it both bars look as they do under a one-line box; a text
// that can never fit gets the widest box, from the task bar down.
TEST_F(UiTest, BoxFitsBetweenTheBarsWheneverItsTextCan) {
    const char* const notice =
        "Remove every block by bringing blocks of one colour together in twos or more. Press a "
        "block and drag it left or right; a block with nothing under it falls.\n\nA level that "
        "can no longer be solved can be restarted, or its last move undone.";
    std::string endless;
    for (int i = 0; i < 30; ++i) endless += "Word upon word upon word. ";
    struct Screen {
        int Width, Height;
        bool Turned;
    };
    for (Screen screen : {Screen{240, 320, false}, Screen{480, 640, false}, Screen{320, 240, true},
                          Screen{640, 480, true}}) {
        SCOPED_TRACE(std::to_string(screen.Width) + " x " + std::to_string(screen.Height));
        UseScreen(screen.Width, screen.Height);
        int scale = ScreenScale(), bar = ShellBarHeight(), menuTop = MenuBarArea().top;
        auto bars = [&] {
            std::vector<uint32_t> pixels = ScreenPixels(),
                                  rows(pixels.begin(), pixels.begin() + bar * screen.Width);
            rows.insert(rows.end(), pixels.begin() + menuTop * screen.Width, pixels.end());
            return rows;
        };
        RECT box{};
        std::vector<uint32_t> shown;
        auto open = [&](const char* text) {
            Host.Then([&] {
                GetWindowRect(TopWindow(), &box);
                shown = bars();
                Press(VK_RETURN);
            });
            ShowMessageBox(nullptr, text, "Zolt", MB_OK);
        };
        open("Text.");
        std::vector<uint32_t> underShortBox = shown;
        open(notice);
        int width = box.right - box.left, height = box.bottom - box.top;
        EXPECT_EQ(box.left, (screen.Width - width) / 2);
        if (screen.Turned) {
            EXPECT_GT(width, 232 * scale);
            EXPECT_LE(width, screen.Width - 8 * scale);
            EXPECT_GE(box.top, bar);
            EXPECT_LE(box.bottom, menuTop);
        } else {
            EXPECT_EQ(width, 232 * scale);
            EXPECT_EQ(box.top, bar + (screen.Height - bar - height) / 2);
        }
        EXPECT_TRUE(shown == underShortBox) << "the box covers a bar";
        open(endless.c_str());
        EXPECT_EQ(box.right - box.left, screen.Width - 8 * scale);
        EXPECT_EQ(box.top, bar);
    }
}

}  // namespace
