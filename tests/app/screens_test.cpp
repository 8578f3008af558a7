// Every screen the game can meet: the client areas and bars of the four
// modes, the landscape screens against pictures checked by eye, the About box
// scrolled by stylus, and turning the screen in every state of play.
//
// The pictures are in tests/app/fixtures. After a deliberate change to what
// the screen shows, look at the new shots and keep them with
//   ZOLT_UPDATE_FIXTURES=1 ctest -R Screens
// (a failing comparison leaves its shot in the build folder to look at).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/imgdecmp.h"
#include "platform/winbase.h"
#include "tests/app/game_run.h"
#include "tests/support/png_read.h"

namespace {

namespace fs = std::filesystem;

struct Mode {
    const char* Name;
    int Width, Height;
    // What the game dialog gets.
    int ClientWidth, ClientHeight, Bar, OriginX, OriginY;
};

constexpr Mode MODES[] = {
    {"qvga", 240, 320, 240, 268, 26, 48, 54},
    {"vga", 480, 640, 480, 536, 52, 96, 108},
    {"qvga-landscape", 320, 240, 320, 188, 26, 88, 14},
    {"vga-landscape", 640, 480, 640, 376, 52, 176, 28},
};
const Mode& Turned(const Mode& mode) {
    for (const Mode& other : MODES)
        if (other.Width == mode.Height && other.Height == mode.Width) return other;
    return mode;
}

// The game's state, less what a turn changes: the origins and the frame count.
std::string PlayState() {
    std::ostringstream out;
    for (int32_t cell : Game.Board) out << cell;
    out << " level " << Game.CurrentLevel << "/" << Game.HighestLevel << " blocks "
        << Game.BlockCount << " undo " << Game.UndoDepth << " hires " << Game.HiRes << " tile "
        << Game.TileSize << " anim " << Game.FallRunning << Game.SlideRightRunning
        << Game.SlideLeftRunning << Game.EraseRunning << " " << Game.AnimCol << "," << Game.AnimRow
        << "," << Game.AnimColour << "," << Game.AnimOffset << " cursor " << Game.Cursor
        << " focus " << Game.FocusCol << "," << Game.FocusRow << " move " << Game.MoveMode << " "
        << Game.SelectedCol << "," << Game.SelectedRow << "+" << Game.MoveOffset << " pen "
        << Game.PenInput << " started " << Game.GameStarted;
    return out.str();
}

// What has the input: "box Zolt", "Zolt menu" ...
std::string TopOfScreen() {
    HWND top = TopWindow();
    return (top->IsMessageBox ? "box " : "") + top->Caption + (MenuPopupOpen() ? " menu" : "");
}

void Post(int command) { PostMessage(GetMainWindow(), WM_COMMAND, MAKEWPARAM(command, 0), 0); }

// Real message boxes, drawn on the screen as the desktop shows them.
class Screens : public testing::Test {
protected:
    void SetUp() override { SetMessageBoxHandler(&ShowMessageBox); }
    void TearDown() override { SetMessageBoxHandler(nullptr); }
};

TEST_F(Screens, EachModeGivesTheGameItsClientAreaBetweenBarsOfItsScale) {
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.Name);
        const Mode& turned = Turned(mode);
        bool hiRes = std::min(mode.Width, mode.Height) >= 480;
        auto check = [hiRes](const Mode& m) {
            RECT client{}, game{};
            GetClientRect(GetMainWindow(), &client);
            GetWindowRect(GetMainWindow(), &game);
            EXPECT_EQ(client.right, m.ClientWidth);
            EXPECT_EQ(client.bottom, m.ClientHeight);
            EXPECT_EQ(ShellBarHeight(), m.Bar);
            EXPECT_EQ(game.top, m.Bar);
            EXPECT_EQ(MenuBarArea().top, m.Height - m.Bar);
            EXPECT_EQ(Game.HiRes, hiRes);
            EXPECT_EQ(Game.BoardOriginX, m.OriginX);
            EXPECT_EQ(Game.BoardOriginY, m.OriginY);
        };
        RunGame(mode.Width, mode.Height,
                {[&] {
                     check(mode);
                     QueueRotate();
                 },
                 [&] { check(turned); }});
    }
}

// Pixels of the screen that differ from the fixture; -1 when it has another size.
long CompareWithFixture(const std::string& name) {
    PixelView screen = BitmapPixels(ComposeScreen());
    fs::path fixture = fs::path(ZOLT_FIXTURES) / (name + ".png");
    if (std::getenv("ZOLT_UPDATE_FIXTURES") != nullptr) {
        EXPECT_TRUE(WritePng(fixture.c_str(), screen)) << fixture;
        return 0;
    }
    std::vector<uint32_t> expected = ReadPng(fixture).Pixels, shown = ScreenPixels();
    long wrong = expected.size() == shown.size() ? 0 : -1;
    for (size_t i = 0; wrong >= 0 && i < shown.size(); ++i) wrong += shown[i] != expected[i];
    if (wrong != 0) WritePng((fs::path(ZOLT_SHOTS) / (name + ".png")).c_str(), screen);
    return wrong;
}

TEST_F(Screens, LandscapeScreensLookAsCheckedByEye) {
    for (const Mode& mode : {MODES[2], MODES[3]}) {
        SCOPED_TRACE(mode.Name);
        std::string name = mode.Name;
        std::vector<long> wrong;
        auto compare = [&](const char* what) {
            wrong.push_back(CompareWithFixture(name + "-" + what));
        };
        RunGame(mode.Width, mode.Height,
                {[] { QueueMenuKey(); },
                 [&] {
                     compare("menu");  // over the title
                     QueueKey(VK_ESCAPE, 0);
                     QueueKey(VK_SPACE, ' ');
                 },
                 [&] {
                     compare("message");  // the first level's hint
                     QueueKey(VK_RETURN, 0);
                 },
                 [] { Post(ID_HELP_TEXT); },
                 [&] {
                     compare("help");  // the longest text, between the bars
                     QueueKey(VK_RETURN, 0);
                 },
                 [] { Post(ID_ABOUT); },
                 [&] {
                     compare("about");
                     QueueKey(VK_ESCAPE, 0);
                 }});
        EXPECT_EQ(wrong, (std::vector<long>{0, 0, 0, 0}));
    }
}

// The thumb dragged to the foot of the screen scrolls the About box to its
// end: the whole OK button shows, and a tap where it is drawn closes the box.
TEST_F(Screens, AboutBoxScrolledToItsEndByStylusShowsAndAnswersItsOkButton) {
    for (const Mode& mode : {MODES[2], MODES[3]}) {
        SCOPED_TRACE(mode.Name);
        int scroll = -1, range = -2;
        RECT ok{};
        uint32_t frame = 1, under = 0;
        bool closed = false;
        RunGame(mode.Width, mode.Height,
                {[] { Post(ID_ABOUT); },
                 [&] {
                     HWND about = TopWindow();
                     range = ScrollRange(about);
                     RECT bar = ScrollBarRect(about);
                     int x = (bar.left + bar.right) / 2;
                     QueueStylus(StylusAction::Down, POINT{x, bar.top + 2 * ScrollBarWidth()});
                     QueueStylus(StylusAction::Move, POINT{x, mode.Height - 1});
                     QueueStylus(StylusAction::Up, POINT{x, mode.Height - 1});
                 },
                 [&] {
                     HWND about = TopWindow();
                     scroll = about->ScrollY;
                     for (const ControlRecord& control : about->Controls)
                         if (control.Id == IDOK) ok = control.Rect;
                     int dy = about->Rect.top - scroll;
                     ok = RECT{ok.left, ok.top + dy, ok.right, ok.bottom + dy};
                     int x = ok.left + 4 * ScreenScale();
                     std::vector<uint32_t> screen = ScreenPixels();
                     frame = screen[(ok.bottom - 1) * mode.Width + x];
                     under = screen[ok.bottom * mode.Width + x];
                     POINT centre{(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2};
                     QueueStylus(StylusAction::Down, centre);
                     QueueStylus(StylusAction::Up, centre);
                 },
                 [&] { closed = TopWindow() == GetMainWindow(); }});
        EXPECT_GT(range, 0);
        EXPECT_EQ(scroll, range);
        EXPECT_LT(ok.bottom, mode.Height);  // and the row under it shows the box's white
        EXPECT_EQ(frame, 0u);
        EXPECT_EQ(under, 0xFFFFFFu);
        EXPECT_TRUE(closed);
    }
}

// Each state of play, turned and turned back: the same game, the same screen.
TEST_F(Screens, TurningKeepsThePlayAndTurningBackGivesBackTheScreen) {
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.Name);
        std::vector<std::string> states, turnedStates, tops, turnedTops;
        std::vector<int> widths;
        long screensChanged = 0;
        std::vector<uint32_t> before;
        std::vector<std::function<void()>> steps;
        auto turnTwice = [&](const char* state, std::function<void()> reach) {
            steps.push_back([=] { reach(); });
            steps.push_back([&, state] {
                states.push_back(state + (" " + PlayState()));
                tops.push_back(TopOfScreen());
                before = ScreenPixels();
                QueueRotate();
            });
            steps.push_back([&, state] {
                turnedStates.push_back(state + (" " + PlayState()));
                turnedTops.push_back(TopOfScreen());
                widths.push_back(ScreenWidth());
                QueueRotate();
            });
            steps.push_back([&] { screensChanged += ScreenPixels() != before; });
        };
        turnTwice("title", [] {});
        turnTwice("menu", [] { QueueMenuKey(); });
        turnTwice("hint", [] {
            QueueKey(VK_ESCAPE, 0);
            QueueKey(VK_SPACE, ' ');
        });
        turnTwice("move mode", [] {
            QueueKey(VK_RETURN, 0);
            QueueKey(VK_DOWN, 0);
            QueueKey(VK_SPACE, ' ');
            QueueKey(VK_RIGHT, 0);
        });
        turnTwice("about", [] { Post(ID_ABOUT); });
        RunGame(mode.Width, mode.Height, steps);
        EXPECT_EQ(turnedStates, states);
        EXPECT_EQ(turnedTops, tops);
        EXPECT_EQ(tops,
                  (std::vector<std::string>{"Zolt", "Zolt menu", "box Zolt", "Zolt", "About"}));
        EXPECT_EQ(widths, std::vector<int>(5, mode.Height));
        EXPECT_EQ(screensChanged, 0);
    }
}

// A turn asked for while a block slides waits for the move to end: every
// frame of the move is in the shape it began in, and the game after it is the
// game a run without the turn has.
TEST_F(Screens, TurnDuringASlideWaitsForTheMoveAndChangesNothingElse) {
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.Name);
        struct Run {
            std::string After;
            std::vector<uint32_t> Screen;
            std::vector<int> Widths;  // of the frames from the turn's asking to the move's end
            int WidthAfter = 0;
        } runs[2];
        for (bool turn : {false, true}) {
            Run& run = runs[turn];
            bool asked = false;
            StepsHost host;
            host.OnFrame = [&] {
                if (!Game.SlideRightRunning && !asked) return;
                if (turn && !asked) QueueRotate();
                asked = true;
                if (Game.SlideRightRunning) run.Widths.push_back(ScreenWidth());
            };
            auto key = [](UINT vk, char ch = 0) { return [=] { QueueKey(vk, ch); }; };
            host.Steps = {key(VK_SPACE, ' '),
                          key(VK_RETURN),
                          key(VK_DOWN),
                          key(VK_SPACE, ' '),
                          key(VK_RIGHT),
                          key(VK_RIGHT),
                          key(VK_SPACE, ' '),
                          [&] {
                              run.After = PlayState();
                              run.WidthAfter = ScreenWidth();
                              if (turn) QueueRotate();
                          },
                          [&] { run.Screen = ScreenPixels(); }};
            RunGame(mode.Width, mode.Height, host);
            EXPECT_TRUE(asked);
        }
        EXPECT_EQ(runs[1].After, runs[0].After);
        EXPECT_TRUE(runs[1].Screen == runs[0].Screen);
        EXPECT_FALSE(runs[1].Widths.empty());
        EXPECT_EQ(runs[1].Widths, std::vector<int>(runs[1].Widths.size(), mode.Width));
        EXPECT_EQ(runs[0].WidthAfter, mode.Width);
        EXPECT_EQ(runs[1].WidthAfter, mode.Height);  // turned as soon as the move was over
    }
}

}  // namespace
