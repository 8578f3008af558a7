// The Windows program under Wine: bad input fails as on Linux, the progress
// lives in the user's registry unless a store file is named, and the window
// opens, plays, shows the headless pictures and stores the progress on close;
// zolt-solve.exe checks packs as on Linux.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "about_wheel.h"
#include "engine/levels.h"
#include "same_files.h"
#include "tests/app/scenario.h"
#include "virtual_display.h"

#include <chrono>
#include <optional>
#include <thread>

namespace {

// The game's window, by its title: the program's, then what play is at.
constexpr const char* GAME_WINDOW = "^Zolt( - |$)";

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* PROGRESS_KEY = "HKCU\\Software\\Quarndle\\Zolt";

// Runs wine with args in the tests' prefix.
Outcome Wine(std::vector<std::string> args) {
    args.insert(args.begin(), ZOLT_WINE);
    return RunProgram(args);
}

// The headless runs' prefix, unless the test names another.
class WineTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("WINEDEBUG", "-all", 1);
        unsetenv("ZOLT_STORE");
        UsePrefix(ZOLT_WINE_PREFIX);
    }

    void UsePrefix(const char* prefix) {
        setenv("WINEPREFIX", prefix, 1);
        Wine({"reg", "delete", PROGRESS_KEY, "/f"});
    }

    // The progress value as the registry holds it, e.g. "REG_BINARY 05000000".
    std::string StoredProgress() {
        Outcome query = Wine({"reg", "query", PROGRESS_KEY, "/v", "Save"});
        std::istringstream words(query.Stdout);
        for (std::string word; words >> word;)
            if (word == "Save" && words >> word) {
                std::string data;
                words >> data;
                return word + " " + data;
            }
        return "none";
    }

    Sandbox Box;
};

std::string Utf16(const std::string& text) {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    return wide;
}

// The icon Explorer shows is the generated art's, every image of it; the
// version its properties show is the project's.
TEST(WindowsProgram, CarriesTheArtsIconAndTheProjectsVersion) {
    std::string exe = ReadFile(ZOLT_WINDOWS_EXE), icon = ReadFile(ZOLT_ICON);
    ASSERT_GT(icon.size(), 6u);
    auto word = [&](size_t at) { return uint8_t(icon[at]) | uint8_t(icon[at + 1]) << 8; };
    auto dword = [&](size_t at) { return word(at) | uint32_t(word(at + 2)) << 16; };
    int images = word(4);
    EXPECT_GT(images, 0);
    for (int i = 0; i < images; ++i) {
        size_t entry = 6 + 16 * static_cast<size_t>(i);
        std::string image = icon.substr(dword(entry + 12), dword(entry + 8));
        EXPECT_NE(exe.find(image), std::string::npos) << "image " << i << " of the icon is missing";
    }
    for (const char* name : {"FileVersion", "ProductVersion"})
        EXPECT_NE(exe.find(Utf16(name) + std::string(2 + std::strlen(name) % 2 * 2, '\0') +
                           Utf16(ZOLT_VERSION)),
                  std::string::npos)
            << name;
}

// Each case is run by both builds (the comparison of tests/app); the Linux
// run's exit status and message are checked here too.
TEST_F(WineTest, BadInputFailsWithTheLinuxMessagesAndExitCodes) {
    setenv("ZOLT_COMPARE_WITH", ZOLT_WINDOWS_RUN, 1);
    std::string fewLevels =
        "# two levels\n" + std::string(BuiltinLevels[0]) + "\n" + BuiltinLevels[1] + "\n";
    Box.Write("few.txt", fewLevels);
    Box.Write("crlf.txt", "dump\r\njump 1 2\r\n");
    struct Case {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"--headless", "--levels", Box.Path("few.txt")}, "few.txt:3: only 2 levels"},
        {{"--headless", "--levels", Box.Path("none.txt")},
         "none.txt: cannot be read: No such file"},
        {{"--headless", "--script", Box.Path("none.txt")}, "cannot read script"},
        {{"--headless", "--script", Box.Path("crlf.txt")}, "script line 2: unknown command 'jump'"},
        {{"--zoom", "0"}, "zoom '0' is not a whole number from 1 to 16"},
        {{"--store"}, "option '--store' needs a value"},
    };
    for (const Case& c : cases) {
        Outcome run = Box.Exec(c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Message;
        EXPECT_NE(run.Stderr.find(c.Message), std::string::npos) << run.Stderr;
    }
    Outcome bad = Box.Play("tap 1 2x\n");
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_EQ(bad.Stderr, "zolt: script line 1: bad coordinates '1 2x'\n");
    unsetenv("ZOLT_COMPARE_WITH");
}

// File names are UTF-8 on both systems: a store, a script and a shot named
// so are the same files, with the same bytes.
TEST_F(WineTest, NamesBeyondAsciiAreTheSameFiles) {
    setenv("ZOLT_COMPARE_WITH", ZOLT_WINDOWS_RUN, 1);
    Box.Write("l\u00e9vel-\u00fc.txt",
              "key SPACE\ndump\nshot " + Box.Path("\u00e9cran.png") + "\n");
    Outcome run = Box.Exec({"--headless", "--store", Box.Path("r\u00e9glages.reg"), "--script",
                            Box.Path("l\u00e9vel-\u00fc.txt")});
    EXPECT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(StoredValue(Box.Path("r\u00e9glages.reg")), 0);
    EXPECT_TRUE(std::filesystem::exists(Box.Path("\u00e9cran.png")));
    unsetenv("ZOLT_COMPARE_WITH");
}

// Another program holding path open without sharing it, or holding the
// game's lock in it, under Wine, while this lives.
class HeldByAnotherProgram {
public:
    explicit HeldByAnotherProgram(const std::string& path, const char* how = nullptr) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_Pid = fork();
        if (m_Pid == 0) {
            if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0) _exit(125);
            close(in[1]);
            close(out[0]);
            execl(ZOLT_WINE, ZOLT_WINE, ZOLT_HOLD, path.c_str(), how, nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_Input = in[1];
        char said[4];
        Held = m_Pid > 0 && read(out[0], said, sizeof said) == 4 && std::string(said, 4) == "held";
        close(out[0]);
    }
    ~HeldByAnotherProgram() {
        close(m_Input);  // its input ends: it lets go
        if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
    }
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

    bool Held = false;

private:
    pid_t m_Pid = -1;
    int m_Input = -1;
};

// What only Windows can show: a store that is read-only by its attribute
// (root's rights under Wine do not pass it), one that another program holds
// open unshared, Windows's way to be unreadable, and one whose byte-range
// lock another copy holds (waited for five seconds, then read all the same).
// Each is left byte for byte as it was; the game starts from what it could
// read.
TEST_F(WineTest, AStoreThatMayNotBeWrittenOrReadIsLeftAsItWas) {
    const struct {
        const char* Name;
        const char* Held;  // the file another program holds, and how
        const char* How;
        int Level;
        std::vector<std::string> Captions;
    } cases[] = {
        {"read-only", nullptr, nullptr, 5, {"Couldn't delete value"}},
        {"held open by another program", "store.reg", nullptr, 0, {"Preferences"}},
        {"locked by another copy", "store.reg.lock", "lock", 5, {"Couldn't delete value"}},
    };
    for (const auto& c : cases) {
        Sandbox box;
        box.Write("store.reg", StoreText(5));
        box.Write("script.txt", "dump\n");
        if (c.Held == nullptr)  // Wine gives a file without write permission the attribute
            std::filesystem::permissions(box.Path("store.reg"),
                                         std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
        std::optional<HeldByAnotherProgram> holder;
        if (c.Held != nullptr) {
            holder.emplace(box.Path(c.Held), c.How);
            ASSERT_TRUE(holder->Held) << c.Name << ": the store could not be held";
        }
        Outcome run = RunProgram({ZOLT_WINDOWS_RUN, "--headless", "--store", box.Path("store.reg"),
                                  "--script", box.Path("script.txt")});
        holder.reset();
        EXPECT_EQ(run.Exit, 0) << c.Name << ": " << run.Stderr;
        EXPECT_EQ(run.Last("state").Int("level"), c.Level) << c.Name;
        EXPECT_EQ(run.Captions(), c.Captions) << c.Name;
        EXPECT_EQ(box.Read("store.reg"), StoreText(5)) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg.new"))) << c.Name;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg.bad"))) << c.Name;
    }
}

// Windows's devices are no store, level pack or script, as /dev/zero is
// none on Linux; a pack another program holds unshared cannot be read.
TEST_F(WineTest, ADeviceOrAHeldFileIsRefusedByName) {
    Box.Write("script.txt", "dump\n");
    Box.Write("held.txt", "");
    HeldByAnotherProgram holder(Box.Path("held.txt"));
    ASSERT_TRUE(holder.Held) << "the pack could not be held";
    std::string store = Box.Path("store.reg"), script = Box.Path("script.txt");
    const struct {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"--store", "NUL", "--script", script}, "zolt: store 'NUL': not a regular file\n"},
        {{"--store", store, "--levels", "NUL", "--script", script},
         "zolt: NUL: cannot be read: not a regular file\n"},
        {{"--store", store, "--script", "NUL"},
         "zolt: cannot read script 'NUL': not a regular file or a pipe\n"},
        {{"--store", store, "--levels", Box.Path("held.txt"), "--script", script},
         "zolt: " + Box.Path("held.txt") + ": cannot be read: "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {ZOLT_WINDOWS_RUN, "--headless"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        Outcome run = RunProgram(args);
        EXPECT_EQ(run.Exit, 2) << c.Message;
        EXPECT_EQ(run.Stderr.substr(0, c.Message.size()), c.Message);
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
    }
    EXPECT_FALSE(std::filesystem::exists(store));
}

// Where no window can be shown (the headless runs' session has no display)
// the game says so in one line naming --headless and stops at once.
TEST_F(WineTest, WithoutADisplayItSaysSoAndStops) {
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    Outcome run = RunProgram({ZOLT_WINDOWS_RUN, "--qvga", "--store", Box.Path("store.reg")});
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Stderr.rfind("zolt: cannot open a window", 0), 0u) << run.Stderr;
    EXPECT_NE(run.Stderr.find("; use --headless to run without one\n"), std::string::npos);
    EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
    EXPECT_FALSE(std::filesystem::exists(Box.Path("store.reg")));
}

// zolt-solve.exe checks a pack file with the same words and exit status as
// on Linux. (The packs it makes are held to Linux's through the game's own:
// the scenarios of generated packs, run by both builds.)
TEST_F(WineTest, ZoltSolveChecksAPackAsOnLinux) {
    std::string pack = "# one level cannot be solved\n";
    for (int level = 0; level < LEVEL_COUNT - 1; ++level)
        pack += std::string(BuiltinLevels[level]) + "\n";
    pack += "9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a##1a##1/9\n";
    Box.Write("pack.txt", pack);
    Outcome native = RunProgram({ZOLT_SOLVE_PROGRAM, "--check", Box.Path("pack.txt")});
    Outcome windows = Wine({ZOLT_WINDOWS_SOLVE, "--check", Box.Path("pack.txt")});
    EXPECT_EQ(native.Exit, 1);
    EXPECT_EQ(windows.Exit, native.Exit);
    EXPECT_EQ(windows.Stdout, native.Stdout);
}

// Without --store or ZOLT_STORE the progress is the binary value Save of
// HKEY_CURRENT_USER\Software\Quarndle\Zolt, and no store file is made.
TEST_F(WineTest, ProgressLivesInTheUsersRegistry) {
    setenv("XDG_CONFIG_HOME", Box.Dir.c_str(), 1);
    Outcome fresh = RunProgram({ZOLT_WINDOWS_RUN, "--headless"});
    EXPECT_EQ(fresh.Exit, 0) << fresh.Stderr;
    EXPECT_EQ(StoredProgress(), "REG_BINARY 00000000");

    Wine({"reg", "add", PROGRESS_KEY, "/v", "Save", "/t", "REG_BINARY", "/d", "05000000", "/f"});
    Box.Write("script.txt", "key SPACE\ndump\n");
    Outcome stored =
        RunProgram({ZOLT_WINDOWS_RUN, "--headless", "--script", Box.Path("script.txt")});
    EXPECT_EQ(stored.Exit, 0) << stored.Stderr;
    EXPECT_EQ(stored.Last("state").Int("level"), 5);
    EXPECT_EQ(StoredProgress(), "REG_BINARY 05000000");
    EXPECT_FALSE(std::filesystem::exists(Box.Path("zolt"))) << "a store file was made";
    unsetenv("XDG_CONFIG_HOME");

    // A store file named keeps the registry out of it.
    Outcome file = RunProgram({ZOLT_WINDOWS_RUN, "--headless", "--store", Box.Path("store.reg"),
                               "--script", Box.Path("script.txt")});
    EXPECT_EQ(file.Last("state").Int("level"), 0);
    EXPECT_EQ(StoredValue(Box.Path("store.reg")), 0);
    EXPECT_EQ(StoredProgress(), "REG_BINARY 05000000");
}

// The windowed program under a virtual X display, in a prefix of its own:
// the first program a Wine session starts fixes its display for all others,
// and the headless runs have none.
class WineWindow : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        Screen.emplace(DisplaySize());
        ASSERT_NE(Screen->X(), nullptr) << Screen->Failure();
        // A session of an earlier display ends first.
        setenv("WINEPREFIX", ZOLT_WINE_DISPLAY_PREFIX, 1);
        RunProgram({ZOLT_WINESERVER, "--wait"});
        setenv("DISPLAY", Screen->Name().c_str(), 1);
        // The session's services start here, not with a run whose output
        // pipes they would keep open.
        ASSERT_EQ(Screen->Run(std::string(ZOLT_WINE) + " wineboot </dev/null >/dev/null 2>&1"), 0);
        UsePrefix(ZOLT_WINE_DISPLAY_PREFIX);
    }

    void TearDown() override {
        StopChild(&Game);
        Screen.reset();
        unsetenv("DISPLAY");
    }

    virtual const char* DisplaySize() const { return "800x800x24"; }

    // The window's top-left corner on the display.
    std::pair<int, int> Place(unsigned long window) {
        std::string out;
        Screen->Run("xdotool getwindowgeometry --shell " + std::to_string(window), &out);
        size_t x = out.find("X="), y = out.find("Y=");
        if (x == std::string::npos || y == std::string::npos) return {-1, -1};
        return {std::stoi(out.substr(x + 2)), std::stoi(out.substr(y + 2))};
    }

    // The game's window at zoom 2 on the low-resolution screen, once it has come.
    unsigned long Start() {
        Game = Screen->Launch({ZOLT_WINE, ZOLT_WINDOWS_EXE, "--qvga", "--zoom", "2"});
        return Screen->FindWindow(GAME_WINDOW);
    }

    // Whether the program closed on its own, storing its progress on the way.
    void ExpectClosedWithProgressStored() {
        EXPECT_EQ(WaitForChild(Game, 20000ms), 0);
        StopChild(&Game);
        EXPECT_EQ(StoredProgress(), "REG_BINARY 00000000");
    }

    std::optional<VirtualDisplay> Screen;
    pid_t Game = -1;
};

// The title, dismissed by a click, the first level once Enter has answered
// its hint, a block dragged with the mouse and the screen turned by F9, each
// the headless picture at zoom 2; the move undone and redone by Ctrl+Z and
// Ctrl+Y, the window's title following; the close box stores the progress in
// the registry.
TEST_F(WineWindow, PlaysAsTheHeadlessRunAndStoresProgressOnClose) {
    // Cell (2,7) dragged to cell (4,7), in client pixels of the low-resolution game window.
    Outcome shots =
        Box.Play("shot " + Box.Path("title.png") + "\ntap 10 10\nshot " + Box.Path("level.png") +
                     "\ndown 88 174\nmove 120 174\nup 120 174\nshot " + Box.Path("moved.png") +
                     "\nrotate\nshot " + Box.Path("turned.png") + "\n",
                 {"--qvga"});
    ASSERT_EQ(shots.Exit, 0) << shots.Stderr;
    unsigned long window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    auto shows = [&](const std::string& shot) {
        Picture picture = ReadPng(Box.Path(shot));
        return AskUntil([&] { return Screen->Mismatches(window, picture, 2); }, 0L);
    };
    EXPECT_EQ(shows("title.png"), 0) << "the title is not the headless one";
    std::string w = " --window " + std::to_string(window) + " ";
    ASSERT_EQ(Screen->Run("xdotool mousemove" + w + "20 100 click 1 sleep 0.5 key Return"), 0);
    EXPECT_EQ(shows("level.png"), 0) << "the title or the hint is still there";
    // The same drag in window pixels: the screen at zoom 2, the task bar above the game.
    ASSERT_EQ(Screen->Run("xdotool mousemove" + w + "176 400 mousedown 1 sleep 0.2 mousemove" + w +
                          "208 400 sleep 0.1 mousemove" + w + "240 400 sleep 0.2 mouseup 1"),
              0);
    EXPECT_EQ(shows("moved.png"), 0) << "the window does not show the moved block";
    // F9 turns the screen, and the window with it at its zoom.
    ASSERT_EQ(Screen->Run("xdotool key F9"), 0);
    Picture turned = ReadPng(Box.Path("turned.png"));
    long wrong = AskUntil(
        [&] {
            return Screen->Size(window) == std::pair{640, 480}
                       ? Screen->Mismatches(window, turned, 2)
                       : -1;
        },
        0L);
    EXPECT_EQ(wrong, 0) << "the window did not turn with the screen";
    // The title follows play: Ctrl+Z undoes the move, Ctrl+Y makes it again.
    auto title = [&] {
        std::string name;
        Screen->Run("xdotool getwindowname " + std::to_string(window), &name);
        return name.substr(0, name.find('\n'));
    };
    std::string fewest = " - fewest " + std::to_string(BuiltinFewestMoves[0]);
    for (const char* key : {"", "ctrl+z", "ctrl+y"}) {
        if (*key) {
            ASSERT_EQ(Screen->Run("xdotool key " + std::string(key)), 0);
        }
        std::string moves = key == std::string("ctrl+z") ? " - 0 moves" : " - 1 move";
        std::string wanted = "Zolt - Level 1" + moves + fewest;
        EXPECT_EQ(AskUntil(title, wanted), wanted) << "after " << key;
    }

    Screen->PressCloseBox(window);
    ExpectClosedWithProgressStored();
}

// The close keeps a higher level that another copy of the game stored
// while this one ran.
TEST_F(WineWindow, ItsCloseKeepsAHigherLevelStoredMeanwhile) {
    unsigned long window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    Wine({"reg", "add", PROGRESS_KEY, "/v", "Save", "/t", "REG_BINARY", "/d", "05000000", "/f"});
    Screen->PressCloseBox(window);
    EXPECT_EQ(WaitForChild(Game, 20000ms), 0);
    EXPECT_EQ(StoredProgress(), "REG_BINARY 05000000");
}

// The About box's link opens through the system's shell, which hands it to
// the user's browser: here Wine's, told to use a stand-in that notes it.
TEST_F(WineWindow, AboutLinkOpensInTheBrowser) {
    Box.Write("browser", "#!/bin/sh\necho \"$@\" > '" + Box.Path("opened.txt") + "'\n");
    std::filesystem::permissions(Box.Path("browser"), std::filesystem::perms::owner_all);
    Wine({"reg", "add", "HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d",
          Box.Path("browser"), "/f"});
    unsigned long window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    // In window pixels, the screen at zoom 2: the title, the hint, the Menu
    // button, its About item, then the link in the About box.
    std::string w = " --window " + std::to_string(window) + " ";
    ASSERT_EQ(
        Screen->Run("xdotool mousemove" + w + "20 100 click 1 sleep 0.5 key Return sleep 0.5" +
                    " mousemove" + w + "50 614 click 1 sleep 0.5 mousemove" + w +
                    "60 560 click 1 sleep 0.5 mousemove" + w + "240 452 click 1"),
        0);
    const std::string address = "http://www.quarndle.example/\n";
    EXPECT_EQ(AskUntil([&] { return Box.Read("opened.txt"); }, address), address);
}

// A click whose press and release come together (a fast touchpad, a touch,
// automation) picks a Menu item, with no input after it to move it along.
TEST_F(WineWindow, AMenuItemTakesAClickWhosePressAndReleaseComeTogether) {
    Outcome shot = Box.Play(
        "tap 10 10\nanswer ok\nmenu 32782\nshot " + Box.Path("about.png") + "\n", {"--qvga"});
    ASSERT_EQ(shot.Exit, 0) << shot.Stderr;
    unsigned long window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    std::string w = " --window " + std::to_string(window) + " ";
    // The title, the hint, the Menu button, then its About item.
    ASSERT_EQ(
        Screen->Run("xdotool mousemove" + w + "20 100 click 1 sleep 0.5 key Return sleep 0.5" +
                    " mousemove" + w + "50 614 click 1 sleep 0.5 mousemove" + w + "60 560 click 1"),
        0);
    Picture about = ReadPng(Box.Path("about.png"));
    EXPECT_EQ(AskUntil([&] { return Screen->Mismatches(window, about, 2); }, 0L), 0)
        << "the About box did not open";
}

// Started as Explorer starts it, with no standard handles (start /unix gives
// it none), the program shows a start-up error in a message box of its name.
TEST_F(WineWindow, AStartUpErrorWithoutAConsoleShowsInAMessageBox) {
    Game = Screen->Launch({ZOLT_WINE, "start", "/wait", "/unix", ZOLT_WINDOWS_EXE, "--levels",
                           Box.Path("missing.txt")});
    unsigned long box = Screen->FindWindow("^Zolt$");
    ASSERT_NE(box, 0u) << "no message box appeared";
    ASSERT_EQ(Screen->Run("xdotool key --window " + std::to_string(box) + " Return"), 0);
    EXPECT_EQ(WaitForChild(Game, 20000ms), 2);
}

// The end of the session closes the program as its close box does.
TEST_F(WineWindow, EndOfTheSessionClosesTheProgram) {
    ASSERT_NE(Start(), 0u) << "no window appeared";
    ASSERT_EQ(
        Screen->Run(std::string(ZOLT_WINE) + " wineboot --end-session </dev/null >/dev/null 2>&1"),
        0);
    ExpectClosedWithProgressStored();
}

// F11 fills the display and gives the window back the size it had.
TEST_F(WineWindow, F11TwiceGivesBackTheWindowsSize) {
    unsigned long window = Start();
    ASSERT_NE(window, 0u) << "no window appeared";
    auto size = [&](std::pair<int, int> wanted) {
        return AskUntil([&] { return Screen->Size(window); }, wanted);
    };
    ASSERT_EQ(size({480, 640}), std::pair(480, 640));
    ASSERT_EQ(Screen->Run("xdotool key --window " + std::to_string(window) + " F11"), 0);
    EXPECT_EQ(size({800, 800}), std::pair(800, 800)) << "not full screen";
    ASSERT_EQ(Screen->Run("xdotool key --window " + std::to_string(window) + " F11"), 0);
    EXPECT_EQ(size({480, 640}), std::pair(480, 640)) << "not the size it had";
}

// The wheel scrolls the turned About box by the arrow keys' steps: the
// window shows what a headless run shows after as many presses.
TEST_F(WineWindow, TheWheelScrollsTheAboutBoxByTheKeysSteps) {
    const std::vector<WheelStep> steps = {
        {"", ""}, {"DOWN", "5"}, {"DOWN DOWN DOWN", "5 5 5"}, {"UP", "4"}};
    auto shot = [&](size_t i) { return Box.Path("about" + std::to_string(i) + ".png"); };
    Outcome shots = Box.Play(AboutStepsScript(steps, shot), {"--qvga", "--landscape"});
    ASSERT_EQ(shots.Exit, 0) << shots.Stderr;
    Game = Screen->Launch({ZOLT_WINE, ZOLT_WINDOWS_EXE, "--qvga", "--landscape", "--zoom", "2"});
    unsigned long window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    ASSERT_EQ(OpenAboutInWindow(*Screen, window, "0.5"), 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(TurnWheel(*Screen, window, steps[i]), 0);
        Picture about = ReadPng(Box.Path("about" + std::to_string(i) + ".png"));
        EXPECT_EQ(AskUntil([&] { return Screen->Mismatches(window, about, 2); }, 0L), 0)
            << "after step " << i;
    }
}

// A second copy opens a step aside from the first, at the same whole zoom.
TEST_F(WineWindow, ASecondCopyOpensOffsetFromTheFirst) {
    unsigned long first = Start();
    ASSERT_NE(first, 0u) << "no window appeared";
    pid_t second = Screen->Launch({ZOLT_WINE, ZOLT_WINDOWS_EXE, "--qvga", "--zoom", "2"});
    std::string out;
    AskUntil(
        [&] {
            Screen->Run("xdotool search --onlyvisible --name '" + std::string(GAME_WINDOW) + "'",
                        &out);
            return std::count(out.begin(), out.end(), '\n');
        },
        std::ptrdiff_t{2});
    std::istringstream ids(out);
    unsigned long a = 0, b = 0;
    ids >> a >> b;
    ASSERT_NE(b, 0u) << "the second copy shows no window";
    std::pair<int, int> one = Place(a), two = Place(b);
    EXPECT_NE(one, two) << "the copies are on top of each other";
    EXPECT_EQ(std::abs(one.first - two.first), std::abs(one.second - two.second));
    EXPECT_EQ(Screen->Size(a), std::pair(480, 640));
    EXPECT_EQ(Screen->Size(b), std::pair(480, 640));
    StopChild(&second);
}

// On a display too low for the 480 x 640 screen at zoom 1 the game starts
// turned, its menu bar on the display.
class WineSmallDisplay : public WineWindow {
protected:
    const char* DisplaySize() const override { return "1024x600x24"; }
};

TEST_F(WineSmallDisplay, StartsTurnedWithTheMenuBarOnTheDisplay) {
    Outcome shot = Box.Play("rotate\nshot " + Box.Path("turned.png") + "\n");
    ASSERT_EQ(shot.Exit, 0) << shot.Stderr;
    Game = Screen->Launch({ZOLT_WINE, ZOLT_WINDOWS_EXE});
    unsigned long window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "no window appeared";
    EXPECT_EQ(AskUntil([&] { return Screen->Size(window); }, std::pair(640, 480)),
              std::pair(640, 480));
    Picture turned = ReadPng(Box.Path("turned.png"));
    EXPECT_EQ(AskUntil([&] { return Screen->Mismatches(window, turned, 1); }, 0L), 0);
    auto [left, top] = Place(window);
    EXPECT_GE(top, 0);
    EXPECT_LE(top + 480, 600) << "the menu bar is off the display";
}

// Nothing the program imports came after Windows 7: the calls of later
// versions are looked up where it runs.
TEST(WindowsProgram, ImportsNothingWindows7Lacks) {
    Outcome dump = RunProgram({ZOLT_OBJDUMP, "-p", ZOLT_WINDOWS_EXE});
    ASSERT_EQ(dump.Exit, 0) << dump.Stderr;
    const std::set<std::string> windows7 = {"ADVAPI32.dll", "dwmapi.dll", "GDI32.dll",
                                            "KERNEL32.dll", "msvcrt.dll", "ole32.dll",
                                            "SHELL32.dll",  "USER32.dll", "WINMM.dll"};
    std::istringstream lines(dump.Stdout);
    int dlls = 0;
    for (std::string line; std::getline(lines, line);) {
        if (size_t at = line.find("DLL Name: "); at != std::string::npos) {
            ++dlls;
            EXPECT_TRUE(windows7.count(line.substr(at + 10))) << line;
        }
        for (const char* later : {"GetDpiForWindow", "AdjustWindowRectExForDpi", "GetDpiForMonitor",
                                  "SetThreadDpiAwarenessContext", "GetSystemMetricsForDpi",
                                  "GetSystemTimePreciseAsFileTime"})
            EXPECT_EQ(line.find(later), std::string::npos) << line;
    }
    EXPECT_GT(dlls, 3);
}

// The installer, under Wine as a player would use it: installed quietly, it
// puts exactly the package's files in the user's programs folder, a Start
// menu shortcut that starts the game and an installed-apps entry; a rebuild
// and a newer version replace it in place, an older one is refused; the
// uninstall leaves none of its files and the player's progress as it was.
class WineInstaller : public WineWindow {
protected:
    // Each of the prefix's files whose path names the game, and the folders.
    std::set<std::string> FilesOfTheGame() {
        std::set<std::string> found;
        fs::path drive = fs::path(ZOLT_WINE_DISPLAY_PREFIX) / "drive_c";
        for (auto& entry : fs::recursive_directory_iterator(drive, fs::directory_options::none)) {
            std::string path = entry.path().string(), lower = path;
            std::transform(path.begin(), path.end(), lower.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (lower.find("zolt") != std::string::npos) found.insert(path);
        }
        return found;
    }

    // The user's folder of the prefix (Wine names it after the Unix user).
    fs::path UserFolder() {
        for (auto& entry :
             fs::directory_iterator(fs::path(ZOLT_WINE_DISPLAY_PREFIX) / "drive_c" / "users"))
            if (entry.path().filename() != "Public") return entry.path();
        return {};
    }

    Outcome Msiexec(const std::string& verb, const std::string& msi) {
        return Wine({"msiexec", verb, msi, "/qn"});
    }

    // The installed apps list's entries named Zolt: each one's version and publisher.
    std::vector<std::string> InstalledEntries() {
        Outcome list =
            Wine({"reg", "query", "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                  "/s"});
        std::vector<std::string> entries;
        std::istringstream lines(list.Stdout);
        std::map<std::string, std::string> values;
        auto flush = [&] {
            if (values["DisplayName"] == "Zolt")
                entries.push_back(values["DisplayVersion"] + " " + values["Publisher"]);
            values.clear();
        };
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("HKEY_", 0) == 0) flush();
            std::istringstream words(line);
            std::string name, type;
            if (words >> name >> type && type == "REG_SZ") {
                std::string value;
                std::getline(words >> std::ws, value);
                values[name] = value;
            }
        }
        flush();
        return entries;
    }

    std::string ProductIcon() {
        Outcome products =
            Wine({"reg", "query", "HKCU\\Software\\Microsoft\\Installer\\Products", "/s"});
        std::istringstream words(products.Stdout);
        for (std::string word; words >> word;)
            if (word == "ProductIcon" && words >> word) {
                std::string path;
                std::getline(words >> std::ws, path);
                while (!path.empty() && path.back() == '\r') path.pop_back();
                Outcome unix = Wine({"winepath", "-u", path});
                return unix.Stdout.substr(0, unix.Stdout.find('\n'));
            }
        return "";
    }
};

TEST_F(WineInstaller, InstallsStartsUpgradesAndUninstallsKeepingTheProgress) {
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d", 1);  // no host menus
    fs::path user = UserFolder();
    ASSERT_FALSE(user.empty());
    fs::path folder = user / "AppData/Local/Programs/Zolt";
    fs::path shortcut = user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zolt.lnk";
    Msiexec("/x", ZOLT_WINDOWS_MSI);  // what an earlier run may have left
    std::set<std::string> before = FilesOfTheGame();

    Outcome install = Msiexec("/i", ZOLT_WINDOWS_MSI);
    ASSERT_EQ(install.Exit, 0) << install.Stderr;
    // Exactly the package's files, byte for byte; the README in Windows's line ends.
    FileTree installed = ReadTree(folder), package = ReadTree(ZOLT_WINDOWS_PACKAGE);
    EXPECT_EQ(installed.size(), package.size());
    EXPECT_TRUE(installed == package) << "the installed files are not the package's";
    std::string readme(installed["README.txt"].begin(), installed["README.txt"].end());
    size_t lines = 0, bare = 0;
    for (size_t at = readme.find('\n'); at != std::string::npos; at = readme.find('\n', at + 1))
        ++lines, bare += at == 0 || readme[at - 1] != '\r';
    EXPECT_GT(lines, 50u);
    EXPECT_EQ(bare, 0u) << "lines of the README end in LF alone";
    EXPECT_EQ(std::count(readme.begin(), readme.end(), '\r'), lines);
    EXPECT_EQ(InstalledEntries(),
              std::vector<std::string>{ZOLT_INSTALLER_VERSION " Quarndle Software"});
    EXPECT_EQ(ReadFile(ProductIcon()), ReadFile(ZOLT_ICON)) << "the entry shows another icon";

    // The shortcut starts the game, whose close stores the progress.
    ASSERT_TRUE(fs::exists(shortcut));
    Game = Screen->Launch({ZOLT_WINE, "start", "/wait", "/unix", shortcut.string()});
    unsigned long window = Screen->FindWindow(GAME_WINDOW);
    ASSERT_NE(window, 0u) << "the shortcut started no game";
    Screen->PressCloseBox(window);
    ExpectClosedWithProgressStored();

    // A rebuild of this version, then a newer one, each in place; an older one is refused.
    std::string rebuilt = Box.Path("rebuilt.msi"), newer = Box.Path("newer.msi");
    ASSERT_EQ(
        RunProgram({ZOLT_MAKE_MSI, ZOLT_WINDOWS_PACKAGE, ZOLT_INSTALLER_VERSION, rebuilt}).Exit, 0);
    ASSERT_EQ(RunProgram({ZOLT_MAKE_MSI, ZOLT_WINDOWS_PACKAGE, "99.0.0", newer}).Exit, 0);
    EXPECT_EQ(Msiexec("/i", rebuilt).Exit, 0);
    EXPECT_EQ(InstalledEntries(),
              std::vector<std::string>{ZOLT_INSTALLER_VERSION " Quarndle Software"});
    EXPECT_EQ(Msiexec("/i", newer).Exit, 0);
    EXPECT_EQ(InstalledEntries(), std::vector<std::string>{"99.0.0 Quarndle Software"});
    EXPECT_NE(Msiexec("/i", ZOLT_WINDOWS_MSI).Exit, 0) << "an older version went over a newer";
    EXPECT_EQ(InstalledEntries(), std::vector<std::string>{"99.0.0 Quarndle Software"});
    EXPECT_TRUE(fs::exists(folder / "zolt.exe"));

    Outcome uninstall = Msiexec("/x", newer);
    EXPECT_EQ(uninstall.Exit, 0) << uninstall.Stderr;
    EXPECT_EQ(FilesOfTheGame(), before);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(InstalledEntries().empty());
    EXPECT_EQ(StoredProgress(), "REG_BINARY 00000000") << "the uninstall took the progress";
}

}  // namespace
