// The windowed game played for real on a virtual X display: the title
// dismissed, a block dragged with the mouse, the window's pixels checked
// against a headless run of the same input, the window closed with its close
// request and the store found written; the window turned by F9, resized, and
// filling the display by F11, the screen crisp in each.

#include <gtest/gtest.h>

#include "about_wheel.h"
#include "engine/levels.h"
#include "scenario.h"
#include "virtual_display.h"
// After everything else: the X headers define None, Bool, Status and the like.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int ZOOM = 2, WIDTH = 240, HEIGHT = 320;
// The game's window, by its title: the program's, then what play is at.
constexpr const char* GAME_WINDOW = "^Zolt( - |$)";

class DesktopGame : public testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        Screen.emplace("800x800x24");
        ASSERT_NE(Screen->X(), nullptr) << Screen->Failure();
    }

    void TearDown() override {
        StopChild(&Game);
        Screen.reset();
    }

    // Window pixels that differ from the emulated screen of shot, zoomed.
    long Mismatches(Window window, const std::string& shot) {
        Picture screen = ReadPng(shot);
        if (screen.Width != WIDTH || screen.Height != HEIGHT) return -1;
        return Screen->Mismatches(window, screen, ZOOM);
    }

    // Waits until the window has that size and shows picture fitted in it.
    long ShowsFitted(Window window, const Picture& picture, std::pair<int, int> size) {
        return AskUntil(
            [&] {
                return Screen->Size(window) == size ? Screen->FittedMismatches(window, picture)
                                                    : -1;
            },
            0L);
    }

    // The game's window once it has come, with a headless run's shots of its
    // title in portrait and turned.
    Window Start() {
        Outcome shots = Box.Play("shot " + Box.Path("portrait.png") + "\nrotate\nshot " +
                                     Box.Path("landscape.png") + "\n",
                                 {"--qvga"});
        EXPECT_EQ(shots.Exit, 0) << shots.Stderr;
        Portrait = ReadPng(Box.Path("portrait.png"));
        Landscape = ReadPng(Box.Path("landscape.png"));
        Game =
            Screen->Launch({ZOLT_EXE, "--qvga", "--zoom", "2", "--store", Box.Path("store.reg")});
        return Screen->FindWindow(GAME_WINDOW);
    }

    void Key(Window window, const std::string& key) {
        ASSERT_EQ(Screen->Run("xdotool key --window " + std::to_string(window) + " " + key), 0);
    }

    Sandbox Box;
    std::optional<VirtualDisplay> Screen;
    pid_t Game = -1;
    Picture Portrait, Landscape;
};

TEST_F(DesktopGame, DragAMoveAndCloseTheWindow) {
    // Cell (2,7) to cell (4,7), in client pixels of the low-resolution game window.
    Outcome reference = Box.Play("key SPACE\ndown 88 174\nmove 120 174\nup 120 174\nshot " +
                                     Box.Path("reference.png") + "\n",
                                 {"--qvga"});
    ASSERT_EQ(reference.Exit, 0) << reference.Stderr;
    std::filesystem::remove(Box.Path("store.reg"));

    Game = Screen->Launch({ZOLT_EXE, "--qvga", "--zoom", "2", "--store", Box.Path("store.reg")});
    Window window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    std::string w = " --window " + std::to_string(window) + " ";
    // Space dismisses the title, Enter the first level's hint; then the drag.
    ASSERT_EQ(
        Screen->Run("xdotool mousemove" + w + "10 10 key space sleep 0.3 key Return sleep 0.3"), 0);
    ASSERT_EQ(Screen->Run("xdotool mousemove" + w + "176 400 mousedown 1 sleep 0.2 mousemove" + w +
                          "208 400 sleep 0.1 mousemove" + w + "240 400 sleep 0.2 mouseup 1"),
              0);
    EXPECT_EQ(AskUntil([&] { return Mismatches(window, Box.Path("reference.png")); }, 0L), 0)
        << "the window does not show the moved block";

    Screen->PressCloseBox(window);
    EXPECT_EQ(WaitForChild(Game, 10000ms), 0);
    Game = -1;
    EXPECT_EQ(StoredValue(Box.Path("store.reg")), 0);
}

// The title follows play; Ctrl+Z undoes as U does, Ctrl+Y and Ctrl+Shift+Z
// redo as Y does.
TEST_F(DesktopGame, TheTitleFollowsPlayAndCtrlKeysUndoAndRedo) {
    Game = Screen->Launch({ZOLT_EXE, "--qvga", "--zoom", "2", "--store", Box.Path("store.reg")});
    Window window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    std::string w = " --window " + std::to_string(window) + " ";
    auto title = [&] {
        std::string name;
        Screen->Run("xdotool getwindowname " + std::to_string(window), &name);
        return name.substr(0, name.find('\n'));
    };
    std::string fewest = " - fewest " + std::to_string(BuiltinFewestMoves[0]);
    EXPECT_EQ(AskUntil(title, "Zolt - Level 1 - 0 moves" + fewest),
              "Zolt - Level 1 - 0 moves" + fewest);
    ASSERT_EQ(
        Screen->Run("xdotool mousemove" + w + "10 10 key space sleep 0.3 key Return sleep 0.3"), 0);
    ASSERT_EQ(Screen->Run("xdotool mousemove" + w + "176 400 mousedown 1 sleep 0.2 mousemove" + w +
                          "208 400 sleep 0.1 mousemove" + w + "240 400 sleep 0.2 mouseup 1"),
              0);
    for (const char* key : {"", "ctrl+z", "ctrl+y", "ctrl+z", "ctrl+shift+z"}) {
        if (*key) Key(window, key);
        std::string moves = key == std::string("ctrl+z") ? " - 0 moves" : " - 1 move";
        std::string wanted = "Zolt - Level 1" + moves + fewest;
        EXPECT_EQ(AskUntil(title, wanted), wanted) << "after " << key;
    }
}

// F9 turns the window at its zoom; a window of another size shows the screen
// at the largest whole zoom that fits, centred on black, pixel for pixel.
TEST_F(DesktopGame, F9TurnsTheWindowAndAnyWindowSizeKeepsTheScreenCrisp) {
    Window window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    EXPECT_EQ(ShowsFitted(window, Portrait, {480, 640}), 0);
    Key(window, "F9");
    EXPECT_EQ(ShowsFitted(window, Landscape, {640, 480}), 0) << "not turned";
    std::string w = std::to_string(window);
    ASSERT_EQ(Screen->Run("xdotool windowmove " + w + " 0 0 windowsize " + w + " 790 555"), 0);
    EXPECT_EQ(ShowsFitted(window, Landscape, {790, 555}), 0) << "blurred or misplaced";
    Key(window, "F9");
    EXPECT_EQ(ShowsFitted(window, Portrait, {480, 640}), 0) << "not turned back at zoom 2";
}

// In a window larger than the zoom needs, the screen is centred and the
// stylus lands where it is shown: on the window's own surface (what a virtual
// display gets) and through SDL's renderer (what a graphics card gets) alike.
TEST_F(DesktopGame, ALetterboxedWindowTakesTheStylusWhereTheScreenIs) {
    Outcome reference = Box.Play("key SPACE\ndown 88 174\nmove 120 174\nup 120 174\nshot " +
                                     Box.Path("reference.png") + "\n",
                                 {"--qvga"});
    ASSERT_EQ(reference.Exit, 0) << reference.Stderr;
    Picture moved = ReadPng(Box.Path("reference.png"));
    for (const char* renderer : {"", "software"}) {
        SCOPED_TRACE(*renderer != '\0' ? renderer : "window surface");
        std::filesystem::remove(Box.Path("store.reg"));
        if (*renderer != '\0') setenv("SDL_RENDER_DRIVER", renderer, 1);
        Window window = Start();
        unsetenv("SDL_RENDER_DRIVER");
        ASSERT_NE(window, 0u) << "no window appeared";
        std::string w = std::to_string(window);
        // Zoom 2 with 60 columns and 30 rows of black on each side.
        ASSERT_EQ(Screen->Run("xdotool windowsize " + w + " 600 700"), 0);
        ASSERT_EQ(ShowsFitted(window, Portrait, {600, 700}), 0);
        w = " --window " + w + " ";
        ASSERT_EQ(
            Screen->Run("xdotool mousemove" + w + "70 40 key space sleep 0.3 key Return sleep 0.3"),
            0);
        ASSERT_EQ(
            Screen->Run("xdotool mousemove" + w + "236 430 mousedown 1 sleep 0.2 mousemove" + w +
                        "268 430 sleep 0.1 mousemove" + w + "300 430 sleep 0.2 mouseup 1"),
            0);
        EXPECT_EQ(ShowsFitted(window, moved, {600, 700}), 0) << "the block did not move";
        StopChild(&Game);
    }
}

// F11 fills the display (the window manager does it) and gives the window
// back at the zoom it had.
TEST_F(DesktopGame, F11FillsTheDisplayAndLeavesIt) {
    if (!OnPath("evilwm")) GTEST_SKIP() << "evilwm is not installed";
    pid_t manager = Screen->Launch({"evilwm", "-fn", "fixed"});
    std::this_thread::sleep_for(300ms);
    Window window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    EXPECT_EQ(ShowsFitted(window, Portrait, {480, 640}), 0);
    Key(window, "F11");
    EXPECT_EQ(ShowsFitted(window, Portrait, {800, 800}), 0) << "not full screen";
    Key(window, "F9");
    EXPECT_EQ(ShowsFitted(window, Landscape, {800, 800}), 0) << "not turned in full screen";
    Key(window, "F11");
    EXPECT_EQ(ShowsFitted(window, Landscape, {640, 480}), 0) << "not back at zoom 2";
    StopChild(&Game);
    StopChild(&manager);
}

// F11 and back gives the window the size and place it had, one the player
// chose that is no whole zoom too.
TEST_F(DesktopGame, F11TwiceGivesBackTheWindowsSizeAndPlace) {
    if (!OnPath("evilwm")) GTEST_SKIP() << "evilwm is not installed";
    pid_t manager = Screen->Launch({"evilwm", "-fn", "fixed"});
    std::this_thread::sleep_for(300ms);
    Window window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    std::string w = std::to_string(window);
    ASSERT_EQ(Screen->Run("xdotool windowsize " + w + " 600 700 windowmove " + w + " 37 23"), 0);
    ASSERT_EQ(ShowsFitted(window, Portrait, {600, 700}), 0);
    auto place = [&] {
        std::string out;
        Screen->Run("xdotool getwindowgeometry --shell " + w, &out);
        return out.substr(out.find("X="));
    };
    std::string before = place();
    Key(window, "F11");
    EXPECT_EQ(ShowsFitted(window, Portrait, {800, 800}), 0) << "not full screen";
    Key(window, "F11");
    EXPECT_EQ(ShowsFitted(window, Portrait, {600, 700}), 0) << "not the size it had";
    EXPECT_EQ(AskUntil(place, before), before) << "not the place it had";
    StopChild(&Game);
    StopChild(&manager);
}

// On a display too low for the 480 x 640 screen at zoom 1 the game starts
// turned, its menu bar on the display; a screen the player chose stays.
TEST_F(DesktopGame, ASmallDisplayStartsTurnedUnlessThePlayerChoseTheScreen) {
    Screen.emplace("1024x600x24");
    ASSERT_NE(Screen->X(), nullptr) << Screen->Failure();
    Outcome shot = Box.Play("rotate\nshot " + Box.Path("landscape.png") + "\n");
    ASSERT_EQ(shot.Exit, 0) << shot.Stderr;
    const struct {
        std::vector<std::string> Args;
        const char* Shot;
        std::pair<int, int> Size;
    } cases[] = {
        {{}, "landscape.png", {640, 480}},
        {{"--vga"}, "", {480, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.empty() ? "no screen chosen" : "--vga");
        std::vector<std::string> args = {ZOLT_EXE, "--store", Box.Path("store.reg")};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        Game = Screen->Launch(args);
        Window window = Screen->FindWindow(GAME_WINDOW);
        ASSERT_NE(window, 0u) << "no window appeared";
        // A window reaching off the display cannot be read back: only its size.
        if (c.Args.empty())
            EXPECT_EQ(ShowsFitted(window, ReadPng(Box.Path(c.Shot)), c.Size), 0);
        else
            EXPECT_EQ(AskUntil([&] { return Screen->Size(window); }, c.Size), c.Size);
        std::string out;
        Screen->Run("xdotool getwindowgeometry --shell " + std::to_string(window), &out);
        int top = std::stoi(out.substr(out.find("Y=") + 2));
        bool onDisplay = top >= 0 && top + c.Size.second <= 600;
        EXPECT_EQ(onDisplay, c.Args.empty()) << "top " << top;
        StopChild(&Game);
    }
}

// The wheel scrolls the turned About box by the arrow keys' steps: the
// window shows what a headless run shows after the same number of presses.
TEST_F(DesktopGame, TheWheelScrollsTheAboutBoxByTheKeysSteps) {
    const std::vector<WheelStep> steps = {
        {"", ""}, {"DOWN", "5"}, {"DOWN", "5"}, {"DOWN DOWN DOWN", "5 5 5"}, {"UP", "4"}};
    auto shot = [&](size_t i) { return Box.Path("about" + std::to_string(i) + ".png"); };
    Outcome shots = Box.Play(AboutStepsScript(steps, shot), {"--qvga", "--landscape"});
    ASSERT_EQ(shots.Exit, 0) << shots.Stderr;
    Game = Screen->Launch(
        {ZOLT_EXE, "--qvga", "--landscape", "--zoom", "2", "--store", Box.Path("store.reg")});
    Window window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    ASSERT_EQ(OpenAboutInWindow(*Screen, window, "0.3"), 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(TurnWheel(*Screen, window, steps[i]), 0);
        Picture about = ReadPng(Box.Path("about" + std::to_string(i) + ".png"));
        EXPECT_EQ(ShowsFitted(window, about, {640, 480}), 0) << "after step " << i;
    }
}

// Endings from outside: each must close the game through its close path,
// so that the progress is saved (a fresh store gets the level at close).
TEST_F(DesktopGame, EndingsFromOutsideCloseTheGameAndSaveIt) {
    const struct {
        const char* Name;
        std::function<void(pid_t, Window)> End;
    } cases[] = {
        {"SIGTERM", [](pid_t game, Window) { kill(game, SIGTERM); }},
        {"SIGINT", [](pid_t game, Window) { kill(game, SIGINT); }},
        {"SIGHUP", [](pid_t game, Window) { kill(game, SIGHUP); }},
        {"the window destroyed by another client",
         [this](pid_t, Window window) {
             XDestroyWindow(Screen->X(), window);
             XFlush(Screen->X());
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(Box.Path("store.reg"));
        Game = Screen->Launch({ZOLT_EXE, "--qvga", "--store", Box.Path("store.reg")});
        Window window = Screen->FindWindow(GAME_WINDOW);
        ASSERT_NE(window, 0u) << c.Name << ": no window appeared";
        c.End(Game, window);
        EXPECT_EQ(WaitForChild(Game, 10000ms), 0) << c.Name;
        Game = -1;
        EXPECT_EQ(StoredValue(Box.Path("store.reg")), 0) << c.Name << ": not saved";
    }
}

// The save at close fails and shows its box; with the window gone nothing
// can answer it, and the game ends instead of waiting for input for ever.
TEST_F(DesktopGame, ADestroyedWindowWhoseSaveFailsStillEnds) {
    Box.Write("store.reg", StoreText(3));
    std::string before = Box.Read("store.reg");
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit none = previous;
    none.rlim_cur = 0;  // the game may write no file, as on a full disk
    setrlimit(RLIMIT_FSIZE, &none);
    Game = Screen->Launch({ZOLT_EXE, "--qvga", "--store", Box.Path("store.reg")});
    setrlimit(RLIMIT_FSIZE, &previous);
    Window window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    XDestroyWindow(Screen->X(), window);
    XFlush(Screen->X());
    EXPECT_EQ(WaitForChild(Game, 10000ms), 0);
    Game = -1;
    EXPECT_EQ(Box.Read("store.reg"), before);
}

// Where no window can be shown the game says so in one line naming
// --headless and stops at once, instead of running on unseen.
TEST(DesktopWithoutScreen, SaysSoAndStops) {
    const struct {
        const char* Name;
        std::map<std::string, std::string> Env;
    } cases[] = {
        {"no display", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}},
        {"a display that is not there",
         {{"DISPLAY", ":99999"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}},
        {"SDL's offscreen driver", {{"SDL_VIDEODRIVER", "offscreen"}}},
        {"SDL's dummy driver", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    for (const auto& c : cases) {
        // Where the console has a screen of its own, the game may show there.
        if (c.Env.at("SDL_VIDEODRIVER").empty() && std::filesystem::exists("/dev/dri")) continue;
        Sandbox box;
        RunOptions options;
        options.Env = c.Env;
        // What the system's libraries behind SDL keep until the end is theirs.
        options.Env["ASAN_OPTIONS"] = "detect_leaks=0";
        Outcome run = box.Exec({"--qvga", "--store", box.Path("store.reg")}, options);
        EXPECT_EQ(run.Exit, 1) << c.Name;
        EXPECT_EQ(run.Stderr.rfind("zolt: cannot open a window: ", 0), 0u) << run.Stderr;
        EXPECT_NE(run.Stderr.find("; use --headless to run without one\n"), std::string::npos)
            << run.Stderr;
        EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg"))) << c.Name;
    }
}

}  // namespace
