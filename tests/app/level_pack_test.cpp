// Level packs: what is refused, what is only warned about, and where the
// pack's progress goes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/level_pack.h"

namespace {

// Rows run from top to bottom with '/' between them. A digit stands for that many wall cells, '#'
// for one empty cell and a letter for a block of a colour. So "2a####2" is 2 + 1 + 4 + 2 = 9
// cells, and the two a's are a pair of colour 1.
const std::string Good = "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9";

// One level to a line and nothing else, so level n is on line n; the line numbers expected in the
// messages below rely on this.
std::string Pack(int levels, const std::string& level = Good) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += level + "\n";
    return text;
}

// A pack of 64 good levels with line 10 (level 10) replaced.
std::string PackWith(const std::string& tenth) {
    std::string text;
    for (int i = 1; i <= 64; ++i) text += (i == 10 ? tenth : Good) + "\n";
    return text;
}

// The check is an EXPECT because gtest's ASSERT macros need a function that returns void. The name
// "p.txt" is what the expected messages begin with.
std::string Refusal(const std::string& text) {
    LevelPack pack;
    std::string error;
    EXPECT_FALSE(ParseLevelPack(text, "p.txt", &pack, &error));
    return error;
}

TEST(LevelPack, AcceptsCommentsBlankLinesAndCarriageReturns) {
    std::string text = "# my pack\n\n";
    const std::string ends[] = {Good + "\n", " " + Good + " \r\n", "\t" + Good + "\t\n"};
    // Each entry of ends already closes its line, so the " \t\n" added here makes a further line
    // of white space alone, which must count neither as a level nor as a fault.
    for (int i = 0; i < 64; ++i) text += ends[i % 3] + " \t\n";
    LevelPack pack;
    std::string error;
    ASSERT_TRUE(ParseLevelPack(text, "p.txt", &pack, &error)) << error;
    ASSERT_EQ(pack.Levels.size(), 64u);
    EXPECT_EQ(pack.Levels[63], Good);
    EXPECT_TRUE(pack.Warnings.empty());
    EXPECT_EQ(pack.ValueName.rfind("Save-", 0), 0u);
    EXPECT_NE(pack.ValueName, "Save");
}

TEST(LevelPack, RefusesWrongCountsByFileAndLine) {
    // Too few levels are reported at the last line of the text, too many at the first level that
    // is over.
    EXPECT_EQ(Refusal(Pack(63)), "p.txt:63: only 63 levels; a level pack holds exactly 64 levels");
    EXPECT_EQ(Refusal("# none\n"), "p.txt:1: only 0 levels; a level pack holds exactly 64 levels");
    EXPECT_EQ(Refusal(Pack(65)),
              "p.txt:65: a level beyond the 64th; a level pack holds exactly 64 levels");
}

// The second row has 2 + 1 + 5 + 2 = 10 cells, and the fourth lacks a "5##2" row. Border cells are
// named (column,row): "#a####3" opens row 1 with an empty cell, hence (0,1). The NUL is appended
// as a counted string, since a plain "\0" literal would add nothing.
TEST(LevelPack, RefusesMalformedOrUnwalledLevelsNamingTheFault) {
    struct Case {
        std::string level, fault;
    } cases[] = {
        {"9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a###2/9", "8 cells"},
        {"9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a#####2/9", "more than 9 cells"},
        {"9/2A####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9", "'A'"},
        {"9/2a####2/5##2/2#####2/2##5/2#####2/2a####2/9", "8 rows"},
        {Good + "/", "more than 9 rows"},
        {"9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/8#", "border cell (8,8)"},
        {"9/#a####3/5##2/2#####2/2##5/2#####2/5##2/2a####2/9", "border cell (0,1)"},
        {Good + std::string(1, '\0'), "NUL"},
    };
    for (const Case& c : cases) {
        std::string error = Refusal(PackWith(c.level));
        // The place must open the message, while the fault may stand anywhere in it.
        EXPECT_EQ(error.rfind("p.txt:10: level 10: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// In the second row the b at (3,6) has the empty cell (3,7) below it; in the third, the b's at
// (1,7) and (2,7) touch. Both have more than one b, so the single-block warning stays out.
TEST(LevelPack, WarnsAboutLevelsThatBreakTheTablesOtherRules) {
    struct Case {
        std::string level, warning;
    } cases[] = {
        {"9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2#####2/9",
         "colour 1 has a single block, so the level cannot be solved"},
        {"9/1#######1/1#######1/1#######1/1#######1/1######b1/1##b##3/1b####b2/9",
         "not settled as written: a block stands over an empty cell or touches one of its colour"},
        {"9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1bb###b2/9",
         "not settled as written: a block stands over an empty cell or touches one of its colour"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/9",
         "no block, so the level cannot be solved"},
    };
    for (const Case& c : cases) {
        LevelPack pack;
        std::string error;
        ASSERT_TRUE(ParseLevelPack(PackWith(c.level), "p.txt", &pack, &error)) << error;
        // Exactly one warning also shows that the 63 good levels around the flawed one add none.
        ASSERT_EQ(pack.Warnings.size(), 1u) << c.level;
        EXPECT_EQ(pack.Warnings[0], "p.txt:10: warning: level 10: " + c.warning);
    }
}

TEST(LevelPack, ValueNameFollowsTheLevelsNotTheComments) {
    LevelPack a, b, c;
    std::string error;
    ASSERT_TRUE(ParseLevelPack(Pack(64), "a", &a, &error));
    ASSERT_TRUE(ParseLevelPack("# another comment\n\n" + Pack(64), "b", &b, &error));
    // A sound level, so the pack loads, and one changed level in 64 is enough to give another
    // name.
    std::string other = "9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9";
    ASSERT_TRUE(ParseLevelPack(PackWith(other), "c", &c, &error));
    EXPECT_EQ(a.ValueName, b.ValueName);
    EXPECT_NE(a.ValueName, c.ValueName);
    // Players' stores hold this name for this pack (FNV-1a of its levels, each
    // ended by a line break): another would lose their progress.
    EXPECT_EQ(a.ValueName, "Save-d198248bc0a0a3e5");
}

TEST(LevelPack, UnreadableFilesAreRefusedByName) {
    LevelPack pack;
    std::string error;
    EXPECT_FALSE(ReadLevelPack("/nonexistent-zolt-dir/pack.txt", &pack, &error));
    EXPECT_EQ(error, "/nonexistent-zolt-dir/pack.txt: cannot be read: No such file or directory");
    std::string dir = testing::TempDir();
    // A directory exists, so this refusal differs from the one for a missing path; the message
    // ends in the system's own words for the error.
    EXPECT_FALSE(ReadLevelPack(dir, &pack, &error));
    EXPECT_EQ(error, dir + ": cannot be read: Is a directory");

    std::string file = dir + "/zolt-pack-test.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(file) << Pack(64);
    EXPECT_TRUE(ReadLevelPack(file, &pack, &error)) << error;
    std::remove(file.c_str());
}

}  // namespace
