// The scripted run of a whole program: zolt-uitest driven by scripts on the
// headless host, its JSON Lines, its errors and its shots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole program as a child process and judges it by its exit status, its standard output
// and its standard error. Start writes the script to a file in the test's own temporary folder,
// sends all three streams through files there and reads the results back after the process has
// ended. Events and States then part the output lines into what happened and what a dump reported,
// and Field cuts one raw value out of such a line. Every Start within one test uses the same store
// and overwrites the same script and output files, so a result is held in its RunResult.
struct RunResult {
    int Status;
    std::vector<std::string> Lines;
    std::string Err;
};

class ScriptedRun : public ::testing::Test {
protected:
    // Binary mode keeps the bytes of a PNG as they are. A file that cannot be opened reads as an
    // empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the program with args; the script goes to standard input.
    RunResult Start(const std::string& args, const std::string& script) {
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the shell opens it.
        std::ofstream(Dir / "script.txt") << script;
        // Paths are quoted so that spaces in them survive; args is not, so the shell splits it
        // into separate options.
        std::string command = std::string("'") + UITEST_PATH + "' " + args + " --store '" +
                              (Dir / "store.reg").string() + "' < '" +
                              (Dir / "script.txt").string() + "' > '" + (Dir / "out.txt").string() +
                              "' 2> '" + (Dir / "err.txt").string() + "'";
        int status = std::system(command.c_str());
        // system() returns after the shell has ended, so both output files are complete here. A
        // status that is no normal exit becomes -1, which no test expects.
        RunResult run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, Read(Dir / "err.txt")};
        std::istringstream out(Read(Dir / "out.txt"));
        for (std::string line; std::getline(out, line);) run.Lines.push_back(line);
        return run;
    }

    // Must stay above Dir: members are initialised in the order of their declaration, and Dir
    // copies its path.
    TempFolder Temp{"zolt-run"};
    const fs::path Dir = Temp.Path;
};

std::vector<std::string> Events(const RunResult& run) {
    std::vector<std::string> events;
    for (const std::string& line : run.Lines)
        if (line.find("\"event\":\"state\"") == std::string::npos) events.push_back(line);
    return events;
}

// The state lines that Events leaves out, in output order; in these tests one comes from each dump
// that runs.
std::vector<std::string> States(const RunResult& run) {
    std::vector<std::string> states;
    for (const std::string& line : run.Lines)
        if (line.find("\"event\":\"state\"") != std::string::npos) states.push_back(line);
    return states;
}

// Gives the value as raw JSON text, so strings keep their quotes and arrays their brackets; a
// missing name gives "". For "taps":2 the value starts 4 + 3 characters after the match, past the
// name, two quotes and the colon.
std::string Field(const std::string& line, const std::string& name) {
    size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "";
    at += name.size() + 3;
    // An array runs to its bracket, or [50,60] would be cut at its comma. Other values end at the
    // first comma or brace, so a string read this way must contain neither.
    size_t end = line[at] == '[' ? line.find(']', at) + 1 : line.find_first_of(",}", at);
    return line.substr(at, end - at);
}

TEST_F(ScriptedRun, DrivesTheProgramAndLogsWhatHappensInOrder) {
    RunResult run =
        Start("--headless --qvga",
              "tap 100 100\n"
              "move 120 100\n"  // not pressed: dropped
              "down 50 60\nmove 70 60\nup 80 60\n"
              "key shift+C\nkey RETURN\nmenu 40001\ndump\n"
              "answer no\nmenu 40003\nmenu 40003\nmenu 40002\nmenu 40005\n"
              "menu 40004\ntap 100 200\nkey RETURN\n"  // About: the link, then its OK button
              "menu 40006\ndump\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(
        Events(run),
        (std::vector<std::string>{
            R"({"event":"msgbox","owner":"game","caption":"Zolt","text":"Restart level?","style":20,"answer":"no"})",
            R"({"event":"msgbox","owner":"game","caption":"Zolt","text":"Restart level?","style":20,"answer":"yes"})",
            R"({"event":"msgbox","owner":"game","caption":"Zolt","text":"A note.","style":0,"answer":"ok"})",
            R"({"event":"sleep","ms":25})",
            R"({"event":"shell","verb":"open","file":"https://example.com/zolt"})",
            R"({"event":"shell","verb":"open","file":"https://example.com/zolt"})",
            R"({"event":"exit","code":0})"}));
    // One line per dump: the first is taken before any box opens, the second after the last
    // command. Both are indexed below, so a wrong count has to stop the test.
    std::vector<std::string> states = States(run);
    ASSERT_EQ(states.size(), 2u);
    // The dropped move leaves no trace: drag is 70, from the one move made while pressed. The tap
    // and the down-up gesture make two taps, and press and lift are those of the later gesture.
    const std::vector<std::pair<const char*, const char*>> first = {
        {"taps", "2"},    {"press", "[50,60]"}, {"lift", "[80,60]"}, {"drag", "70"},
        {"pressed", "0"}, {"key", "67"},        {"char", "67"},      {"oks", "1"},
        {"count", "1"},   {"asked_yes", "0"}};
    for (const auto& [name, value] : first) EXPECT_EQ(Field(states[0], name), value) << name;
    EXPECT_EQ(Field(states[1], "asked_yes"), "1");
    // The first paint, the press and the Count command each painted a frame.
    EXPECT_GE(std::stoi(Field(states[0], "frames")), 3);
    EXPECT_NE(run.Err.find("uitest: destroyed"), std::string::npos);
}

// The first tap opens the popup and the second picks from it, so the command counts once.
TEST_F(ScriptedRun, StylusReachesTheMenuBarBelowTheClientArea) {
    // Client y 280 lies 12 pixels into the menu bar under the 268-high client area;
    // Count is the popup's first item.
    RunResult run = Start("--headless --qvga", "tap 10 280\ntap 30 138\ndump\n");
    ASSERT_EQ(States(run).size(), 1u) << run.Err;
    EXPECT_EQ(Field(States(run)[0], "count"), "1");
    EXPECT_EQ(Field(States(run)[0], "taps"), "0");  // neither tap reached the dialog
}

// A menu command picked while the popup is open closes it, so the popup neither
// stays drawn over the About box nor takes the tap on its OK button.
TEST_F(ScriptedRun, MenuCommandClosesAnOpenPopup) {
    RunResult run =
        Start("--headless --qvga", "tap 10 280\nmenu 40004\ntap 120 220\ntap 30 100\ndump\n");
    ASSERT_EQ(States(run).size(), 1u) << run.Err;
    EXPECT_EQ(Field(States(run)[0], "taps"),
              "1");  // the About box had gone: the last tap reached the dialog
}

// The first box has only OK, so "yes" does not fit and it answers ok; "ok" does not fit the Yes/No
// box, which answers yes. That the last box says no shows that unfit answers do not linger for a
// later box.
TEST_F(ScriptedRun, BoxTakesItsQueuedAnswerWhenItHasThatButtonElseItsDefault) {
    RunResult run = Start("--headless",
                          "answer yes\nmenu 40002\nanswer ok\nmenu 40003\nanswer no\nmenu 40003\n");
    std::vector<std::string> answers;
    for (const std::string& line : Events(run))
        if (line.find("msgbox") != std::string::npos) answers.push_back(Field(line, "answer"));
    EXPECT_EQ(answers, (std::vector<std::string>{"\"ok\"", "\"yes\"", "\"no\""}));
}

TEST_F(ScriptedRun, ChecksTheWholeScriptBeforeRunningAnything) {
    RunResult run = Start("--headless", "dump\njump 1 2\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Lines.empty());
    EXPECT_EQ(run.Err, "zolt-uitest: script line 2: unknown command 'jump'\n");
}

// One close ends both the About box and the program, so the dump after it leaves no state line.
TEST_F(ScriptedRun, CloseEndsAnOpenDialogFirstThenTheProgram) {
    RunResult run = Start("--headless", "menu 40004\nclose\ndump\n");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Lines, (std::vector<std::string>{R"({"event":"exit","code":0})"}));
    EXPECT_NE(run.Err.find("uitest: destroyed"), std::string::npos);
}

// A shot after rotate shows the turned screen.
TEST_F(ScriptedRun, ShotWritesTheWholeScreenInEachModeAndTurned) {
    const struct {
        const char* Flags;
        uint32_t Width, Height;
    } modes[] = {{"", 480, 640},
                 {"--qvga", 240, 320},
                 {"--qvga --landscape", 320, 240},
                 {"--landscape", 640, 480}};
    // Each mode rewrites the same two files. The status check matters here, since a shot that
    // failed would leave the picture of the mode before.
    for (const auto& mode : modes) {
        fs::path shot = Dir / "shot.png", turned = Dir / "turned.png";
        RunResult run = Start(std::string("--headless ") + mode.Flags,
                              "shot " + shot.string() + "\nrotate\nshot " + turned.string() + "\n");
        EXPECT_EQ(run.Status, 0) << run.Err;
        // Reads the size from the PNG header: the width is the big-endian word at byte 16, the
        // height the one at byte 20.
        auto size = [](const std::string& png) {
            auto word = [&](size_t at) {
                // Each byte becomes unsigned before it is widened, as a negative char would fill
                // the upper bits with ones. For 640 the bytes are 0, 0, 2 and 128: 2 * 256 + 128.
                return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                       uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
            };
            EXPECT_EQ(png.substr(1, 3), "PNG");
            return png.size() < 24 ? std::vector<uint32_t>{}
                                   : std::vector<uint32_t>{word(16), word(20)};
        };
        EXPECT_EQ(size(Read(shot)), (std::vector<uint32_t>{mode.Width, mode.Height})) << mode.Flags;
        EXPECT_EQ(size(Read(turned)), (std::vector<uint32_t>{mode.Height, mode.Width}))
            << mode.Flags;
    }
}

TEST_F(ScriptedRun, ShotThatCannotBeWrittenFailsTheRun) {
    RunResult run =
        Start("--headless", "shot " + (Dir / "no" / "such" / "dir.png").string() + "\ndump\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("script line 1: cannot write"), std::string::npos);
    ASSERT_EQ(run.Lines.size(), 2u);  // the run went on
    EXPECT_EQ(run.Lines.back(), R"({"event":"exit","code":1})");
}

// The number after the path is the frame to wait for. The script ends long before it, which has to
// count as a failure instead of passing without a picture.
TEST_F(ScriptedRun, ShotWhoseFrameNeverComesFailsTheRunAndSaysSo) {
    RunResult run = Start("--headless", "dump\nshot " + (Dir / "late.png").string() + " 100000\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("script line 2: frame 100000 never came"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Lines.back(), R"({"event":"exit","code":1})");
}

TEST_F(ScriptedRun, HelpVersionAndBadOptions) {
    RunResult version = Start("--version", "");
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Lines, (std::vector<std::string>{"UI test 0.1"}));
    RunResult help = Start("--help", "");
    EXPECT_EQ(help.Status, 0);
    ASSERT_GE(help.Lines.size(), 2u);
    EXPECT_EQ(help.Lines[0], "Usage: zolt-uitest [OPTION]...");
    EXPECT_EQ(help.Lines[1], "A dialog program the tests drive.");
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    auto listed = [&](const std::string& key) {
        return std::any_of(help.Lines.begin(), help.Lines.end(),
                           [&](const std::string& line) { return line.rfind("  " + key, 0) == 0; });
    };
    // The space after the key keeps a longer key name from matching.
    EXPECT_TRUE(listed("F9 "));
    EXPECT_TRUE(listed("F11 "));
    RunResult bad = Start("--headless --zoom x", "");
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err,
              "zolt-uitest: zoom 'x' is not a whole number from 1 to 16\nTry 'zolt-uitest --help' "
              "for more information.\n");
}

}  // namespace
