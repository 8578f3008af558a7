// zolt --levels FILE: a pack is refused before anything starts, or played
// with its own stored progress.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/levels.h"
#include "scenario.h"

namespace {

// A pack whose first level is the built-in third, then the built-in levels.
std::string ShiftedPack() { return PackStartingWith(BuiltinLevels[2]); }

TEST(LevelPackRun, PlaysThePackWithItsOwnProgress) {
    Sandbox box;
    box.Write("pack.txt", ShiftedPack());
    box.Write("store.reg", StoreText(5));
    Outcome run = box.Play("key SPACE\ndump\n", {"--levels", box.Path("pack.txt")});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(run.Stderr, "");
    const Event& state = run.Last("state");
    // The built-in progress (level 6) does not apply to the pack: it starts afresh.
    EXPECT_EQ(state.Int("level"), 0);
    EXPECT_EQ(state.Str("board"), LevelBoard(2));
    std::string store = box.Read("store.reg");
    EXPECT_EQ(StoredValue(box.Path("store.reg")), 5);
    size_t name = store.find("\"Save-");
    ASSERT_NE(name, std::string::npos) << store;
    std::string valueName = store.substr(name + 1, store.find('"', name + 1) - name - 1);
    EXPECT_EQ(StoredValue(box.Path("store.reg"), valueName), 0);

    // The pack's progress is found again on the next run.
    box.Write("store.reg", StoreText(5) + "\"" + valueName + "\"=hex:02,00,00,00\n");
    Outcome again = box.Play("dump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(again.Last("state").Int("level"), 2);
}

TEST(LevelPackRun, PacksWithAnyLineEndsAndAByteOrderMarkArePlayed) {
    std::string pack = ShiftedPack();
    std::string crOnly = pack, crLf;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    for (char c : pack) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {"\xEF\xBB\xBF" + pack, crOnly, "\xEF\xBB\xBF" + crLf}) {
        Sandbox box;
        box.Write("pack.txt", text);
        Outcome run = box.Play("dump\n", {"--levels", box.Path("pack.txt")});
        ASSERT_EQ(run.Exit, 0) << run.Stderr;
        EXPECT_EQ(run.Last("state").Str("board"), LevelBoard(2));
    }
}

// Each row: a pack (its path from the fixture) and the refusal after its name.
TEST(LevelPackRun, RefusedPacksStopBeforeAnythingStarts) {
    auto file = [](std::string text) {
        return [text](const Sandbox& box) {
            box.Write("pack.txt", text);
            return box.Path("pack.txt");
        };
    };
    std::string withEf = PackStartingWith("9/2a####2/5##2/2##\xEF##2/2##5/2#####2/5##2/2a####2/9");
    struct Case {
        std::function<std::string(const Sandbox&)> Pack;
        std::string Message;
    } cases[] = {
        {file(""), ":1: only 0 levels"},
        {file(PackStartingWith("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/8#")),
         ":2: level 1: border cell (8,8) is not a wall"},
        {file(ShiftedPack() + BuiltinLevels[0] + "\n"), ":66: a level beyond the 64th"},
        {file(withEf), ":2: level 1: unexpected character '\\xef' at position 19"},
        {file("#\r#\r\n\r" + std::string(BuiltinLevels[0]) + "x\n"), ":4: level 1: unexpected"},
        {file(ShiftedPack() + "# " + std::string(64 << 10, '-') + "\n"),
         ": cannot be read: larger than 64 KiB"},
        {[](const Sandbox& box) { return box.Path("none.txt"); },
         ": cannot be read: No such file or directory"},
        {[](const Sandbox& box) { return box.Dir; }, ": cannot be read: Is a directory"},
        {[](const Sandbox& box) {
             mkfifo(box.Path("pipe").c_str(), 0600);
             return box.Path("pipe");
         },
         ": cannot be read: not a regular file"},
        {[](const Sandbox&) { return std::string("/dev/zero"); },
         ": cannot be read: not a regular file"},
    };
    for (const Case& c : cases) {
        Sandbox box;
        std::string pack = c.Pack(box);
        Outcome run = box.Play("dump\n", {"--levels", pack});
        EXPECT_EQ(run.Exit, 2) << pack;
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: " + pack + c.Message), std::string::npos) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg")));
    }
}

TEST(LevelPackRun, FlawedLevelsArePlayedAfterAWarning) {
    Sandbox box;
    // Colour 1 has a single block: the lone-block check warns at the first selection.
    box.Write("pack.txt", PackStartingWith("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2#####2/9"));
    Outcome run = box.Play("key SPACE\nkey SPACE\ndump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_NE(run.Stderr.find("pack.txt:2: warning: level 1: colour 1 has a single block"),
              std::string::npos)
        << run.Stderr;
    EXPECT_EQ(run.Last("state").Int("blocks"), 1);
    EXPECT_EQ(run.Last("state").Int("fewest"), 0);  // none to show
    EXPECT_EQ(run.Last("msgbox").Str("text"), LONE_BLOCK);
}

// The fewest moves of a pack's levels are found as it is loaded; the bests
// are kept beside the pack's progress, apart from the built-in levels'.
TEST(LevelPackRun, ShowsEachLevelsFewestMovesAndKeepsItsOwnBests) {
    Sandbox box;
    box.Write("pack.txt", ShiftedPack());
    std::string clear;
    for (int move = 0; move < BuiltinFewestMoves[2]; ++move) clear += "key H\nkey SPACE\n";
    Outcome run =
        box.Play("key SPACE\ndump\n" + clear + "dump\n", {"--levels", box.Path("pack.txt")});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Int("fewest"), BuiltinFewestMoves[2]);
    EXPECT_EQ(states[0].Int("best"), 0);
    EXPECT_EQ(states[1].Int("level"), 1);
    EXPECT_EQ(states[1].Int("fewest"), BuiltinFewestMoves[1]);
    std::string store = box.Read("store.reg");
    size_t name = store.find("\"Best-");
    ASSERT_NE(name, std::string::npos) << store;
    std::string valueName = store.substr(name + 1, store.find('"', name + 1) - name - 1);
    std::vector<int> bests(LEVEL_COUNT);
    bests[0] = BuiltinFewestMoves[2];
    EXPECT_EQ(StoredBytes(box.Path("store.reg"), valueName), bests);
    EXPECT_EQ(StoredBytes(box.Path("store.reg"), "Best"), std::vector<int>{});

    Outcome again = box.Play("key O\ndump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(again.Last("state").Int("best"), BuiltinFewestMoves[2]);
    Outcome builtin = box.Play("key O\ndump\n");
    EXPECT_EQ(builtin.Last("state").Int("best"), 0);
}

}  // namespace
