// Dialogs taller than their room: the scroll bar by stylus and keys, and the
// contents answering where they are drawn.

#include <algorithm>

#include "tests/platform/ui/ui_fixture.h"

namespace {

struct RoomCase {
    int Width, Height;
    int ClientWidth, ClientHeight, Range;
};

class DialogRoomTest : public UiTest, public ::testing::WithParamInterface<RoomCase> {};

// The About-like template is 156 units (254 pixels, 507 doubled) tall: it fits
// under the task bar of either portrait screen and scrolls on either landscape one.
TEST_P(DialogRoomTest, TemplateTallerThanTheRoomScrolls) {
    RoomCase c = GetParam();
    UseScreen(c.Width, c.Height);
    CLogDlg about(AboutLikeTemplate(), false);
    RECT client{}, bar{};
    int range = -1;
    Host.Then([&] {
        about.GetClientRect(&client);
        range = ScrollRange(about.m_hWnd);
        bar = ScrollBarRect(about.m_hWnd);
        RequestClose();
    });
    about.DoModal();
    EXPECT_EQ(client.right, c.ClientWidth);
    EXPECT_EQ(client.bottom, c.ClientHeight);
    EXPECT_EQ(range, c.Range);
    int shellBar = c.Width >= 480 && c.Height >= 480 ? 52 : 26;
    std::vector<LONG> expected =
        c.Range == 0 ? std::vector<LONG>{0, 0, 0, 0}
                     : std::vector<LONG>{c.ClientWidth, shellBar, c.Width, c.Height};
    EXPECT_EQ((std::vector<LONG>{bar.left, bar.top, bar.right, bar.bottom}), expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, DialogRoomTest,
                         ::testing::Values(RoomCase{240, 320, 240, 294, 0},
                                           RoomCase{480, 640, 480, 588, 0},
                                           RoomCase{320, 240, 307, 254, 40},
                                           RoomCase{640, 480, 614, 507, 79}));

// On the 320 x 240 screen: the bar is x 307..319 under the task bar (y 26..239),
// its arrows 13 pixels square; the OK button is at client y 210..232 and shows
// its top 4 rows until the dialog is scrolled.
class ScrolledDialog : public UiTest {
protected:
    void SetUp() override { UseScreen(320, 240); }
    int ScrollY() const { return About.m_hWnd->ScrollY; }
    CLogDlg About{AboutLikeTemplate(), false};
};

// The test dialog paints its client black: the button's face is what is not.
int ButtonFaceRows(int x, int top, int bottom) {
    int rows = 0;
    for (int y = top; y < bottom; ++y) rows += ScreenPixel(x, y) != 0u;
    return rows;
}

TEST_F(ScrolledDialog, DraggedToItsEndShowsTheWholeButtonWhichATapThereEnds) {
    About.OkEnds = true;
    std::vector<int> seen;
    int faceBefore = -1, faceAfter = -1;
    Host.Then([&] {
        seen.push_back(ScrollY());
        faceBefore = ButtonFaceRows(90, 203, 240);  // under the text, which ends at 200
        // The thumb (y 39..196) dragged down by more than its travel.
        QueueStylus(StylusAction::Down, POINT{313, 100});
        QueueStylus(StylusAction::Move, POINT{313, 115});
    });
    Host.Then([&] {
        seen.push_back(ScrollY());
        QueueStylus(StylusAction::Move, POINT{40, 239});  // off the bar: still the thumb's
        QueueStylus(StylusAction::Up, POINT{40, 239});
    });
    Host.Then([&] {
        seen.push_back(ScrollY());
        // Drawn at 26 + 210 - 40 = 196 .. 218: a frame of 2 around 19 rows of face.
        faceAfter = ButtonFaceRows(90, 170, 240);  // the text ends at 160 now
        TapScreen(120, 207);
    });
    EXPECT_EQ(About.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<int>{0, 20, 40}));  // 15 of the 30 rows of travel, then all
    EXPECT_EQ(faceBefore, 2);                        // rows 238 and 239 of the face only
    EXPECT_EQ(faceAfter, 19);
    EXPECT_EQ(CountOf(About.Log, "down 40,239"), 0);
}

TEST_F(ScrolledDialog, TrackPagesAndArrowsStepALine) {
    std::vector<int> seen;
    auto look = [&] { seen.push_back(ScrollY()); };
    Host.Then([&] { TapScreen(313, 220); });  // the track below the thumb: a page, clamped
    Host.Then([&] {
        look();
        TapScreen(313, 30);  // the up arrow: a line of 13
    });
    Host.Then([&] {
        look();
        TapScreen(313, 100);  // the thumb: no step
    });
    Host.Then([&] {
        look();
        TapScreen(313, 45);  // the track above the thumb: a page
    });
    Host.Then([&] {
        look();
        TapScreen(313, 235);  // the down arrow
    });
    Host.Then([&] {
        look();
        RequestClose();
    });
    About.DoModal();
    EXPECT_EQ(seen, (std::vector<int>{40, 27, 27, 0, 13}));
}

// The arrow keys scroll a dialog that gives them no meaning of its own;
// one that handles them keeps them; Enter is the default button's either way.
TEST_F(ScrolledDialog, ArrowKeysScrollUnlessTheDialogTakesThem) {
    CDialog plain(AboutLikeTemplate());
    std::vector<int> seen;
    auto look = [&] { seen.push_back(plain.m_hWnd->ScrollY); };
    Host.Then([&] {
        Press(VK_DOWN);
        Press(VK_DOWN);
    });
    Host.Then([&] {
        look();
        for (int i = 0; i < 3; ++i) Press(VK_DOWN);
    });
    Host.Then([&] {
        look();
        Press(VK_UP);
    });
    Host.Then([&] {
        look();
        Press(VK_RETURN);
    });
    EXPECT_EQ(plain.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<int>{26, 40, 27}));

    About.OkEnds = true;
    int logged = -1;
    Host.Then([&] { Press(VK_DOWN); });
    Host.Then([&] {
        logged = ScrollY();
        Press(VK_RETURN);
    });
    EXPECT_EQ(About.DoModal(), IDOK);
    EXPECT_EQ(logged, 0);
    EXPECT_EQ(CountOf(About.Log, "key 40"), 1);
}

// The wheel's lines are the arrow keys' steps, a notch a press, several at
// once as many presses; past either end it stops there.
TEST_F(ScrolledDialog, TheWheelScrollsByTheArrowKeysSteps) {
    const int moves[] = {1, 1, 3, -1, -5};
    std::vector<int> byKeys, byWheel;
    for (bool wheel : {false, true}) {
        CDialog plain(AboutLikeTemplate());
        std::vector<int>& seen = wheel ? byWheel : byKeys;
        for (int lines : moves) {
            Host.Then([&, lines] {
                if (wheel) QueueWheel(POINT{100, 100}, lines);
                for (int i = 0; !wheel && i < std::abs(lines); ++i)
                    Press(lines > 0 ? VK_DOWN : VK_UP);
            });
            Host.Then([&] { seen.push_back(plain.m_hWnd->ScrollY); });
        }
        Host.Then([] { Press(VK_RETURN); });
        EXPECT_EQ(plain.DoModal(), IDOK);
    }
    EXPECT_EQ(byKeys, (std::vector<int>{13, 26, 40, 27, 0}));
    EXPECT_EQ(byWheel, byKeys);
}

// Presses on the client land in the dialog's own coordinates, the scroll added.
TEST_F(ScrolledDialog, ClientPointsAreTheDialogsOwnCoordinates) {
    Host.Then([] { TapScreen(313, 220); });
    Host.Then([] { TapScreen(10, 150); });
    Host.Then([] { RequestClose(); });
    About.DoModal();
    EXPECT_EQ(CountOf(About.Log, "down 10,164"), 1);
}

}  // namespace
