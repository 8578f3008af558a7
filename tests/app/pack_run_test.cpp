// zolt --levels FILE: a pack is refused before anything starts, or played
// with its own stored progress.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/levels.h"
#include "scenario.h"

namespace {

// A pack whose first level is the built-in third, then the built-in levels.
std::string ShiftedPack(const std::string& firstLine = BuiltinLevels[2]) {
    std::string text = "# a pack for the tests\n" + firstLine + "\n";
    for (int i = 1; i < 64; ++i) text += std::string(BuiltinLevels[i]) + "\n";
    return text;
}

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

TEST(LevelPackRun, RefusedPacksStopBeforeAnythingStarts) {
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "pack.txt:1: only 0 levels"},
        {ShiftedPack("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/8#"),
         "pack.txt:2: level 1: border cell (8,8) is not a wall"},
        {ShiftedPack() + BuiltinLevels[0] + "\n", "pack.txt:66: a level beyond the 64th"},
    };
    for (const Case& c : cases) {
        Sandbox box;
        box.Write("pack.txt", c.text);
        Outcome run = box.Play("dump\n", {"--levels", box.Path("pack.txt")});
        EXPECT_EQ(run.Exit, 2);
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: " + box.Path(c.message)), std::string::npos) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg")));
    }
    Sandbox box;
    Outcome missing = box.Exec({"--headless", "--levels", box.Path("none.txt")});
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_NE(missing.Stderr.find(box.Path("none.txt") + ": cannot be read: No such file"),
              std::string::npos)
        << missing.Stderr;
}

TEST(LevelPackRun, FlawedLevelsArePlayedAfterAWarning) {
    Sandbox box;
    // Colour 1 has a single block: the lone-block check warns at the first selection.
    box.Write("pack.txt", ShiftedPack("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2#####2/9"));
    Outcome run = box.Play("key SPACE\nkey SPACE\ndump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(run.Exit, 0);
    EXPECT_NE(run.Stderr.find("pack.txt:2: warning: level 1: colour 1 has a single block"),
              std::string::npos)
        << run.Stderr;
    EXPECT_EQ(run.Last("state").Int("blocks"), 1);
    EXPECT_EQ(run.Last("msgbox").Str("text"), LONE_BLOCK);
}

}  // namespace
