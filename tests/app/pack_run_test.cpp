// zolt --levels FILE and --pack N: a pack is refused before anything starts,
// or played with its own stored progress.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "scenario.h"
#include "solver/design.h"
#include "solver/solver.h"

namespace {

// A pack whose first level is the built-in third, then the built-in levels.
std::string ShiftedPack() { return PackStartingWith(BuiltinLevels[2]); }

// Progress 5 is stored for the built-in levels first, so a pack that read or wrote the wrong value
// would show it, either in the level opened or in the number left behind.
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
    // The pack's level 0 is the built-in level of index 2, so this board can't have come from the
    // built-in level 0.
    EXPECT_EQ(state.Str("board"), LevelBoard(2));
    std::string store = box.Read("store.reg");
    EXPECT_EQ(StoredValue(box.Path("store.reg")), 5);
    size_t name = store.find("\"Save-");
    ASSERT_NE(name, std::string::npos) << store;
    // The position found is that of the opening quote. The name starts one character later and
    // runs up to the closing quote, hence the extra one taken off the length.
    std::string valueName = store.substr(name + 1, store.find('"', name + 1) - name - 1);
    EXPECT_EQ(StoredValue(box.Path("store.reg"), valueName), 0);

    // The pack's progress is found again on the next run.
    box.Write("store.reg", StoreText(5) + "\"" + valueName + "\"=hex:02,00,00,00\n");
    // The four bytes 02,00,00,00 are the number 2, lowest byte first. The 5 for the built-in
    // levels is still in the store, so level 2 can only come from the pack's own value.
    Outcome again = box.Play("dump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(again.Last("state").Int("level"), 2);
}

TEST(LevelPackRun, PacksWithAnyLineEndsAndAByteOrderMarkArePlayed) {
    std::string pack = ShiftedPack();
    std::string crOnly = pack, crLf;
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    for (char c : pack) crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The bytes EF BB BF are the UTF-8 byte order mark. The three texts cover the mark with LF, CR
    // alone without the mark, and the mark with CR LF.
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
    // Gives back a function, because the path is known only once a row's sandbox exists. The text
    // is captured by value, as the parameter is gone by the time the function runs.
    auto file = [](std::string text) {
        return [text](const Sandbox& box) {
            box.Write("pack.txt", text);
            return box.Path("pack.txt");
        };
    };
    // The first byte of a byte order mark is an ordinary bad character inside a level. The 18
    // characters "9/2a####2/5##2/2##" come before it, so it is at position 19, counted from 1. The
    // '#' after it also ends the hex escape.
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
             // Opening a pipe that has no writer would normally block, and /dev/zero has no end,
             // so both must be refused for their kind and not by reading them.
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
        // No events and no store file show that the refusal came before the game did anything;
        // exit code 2 sets it apart from a normal end.
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: " + pack + c.Message), std::string::npos) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(box.Path("store.reg")));
    }
}

TEST(LevelPackRun, FlawedLevelsArePlayedAfterAWarning) {
    Sandbox box;
    // Colour 1 has a single block: the lone-block check warns at the first selection.
    box.Write("pack.txt", PackStartingWith("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2#####2/9"));
    // The first Space leaves the title and the second selects the block, which is when the
    // lone-block message is due.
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
    // H aims the solver's move and Space makes it, so each pair of keys is one move of a shortest
    // solution. After the fewest moves the level is cleared and the game stands on the next one.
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
    // The value holds one number for each level of the pack; only the first level has been solved,
    // so the others stay 0.
    std::vector<int> bests(LEVEL_COUNT);
    bests[0] = BuiltinFewestMoves[2];
    EXPECT_EQ(StoredBytes(box.Path("store.reg"), valueName), bests);
    EXPECT_EQ(StoredBytes(box.Path("store.reg"), "Best"), std::vector<int>{});

    // The run resumes at level 1, and O steps back to level 0, where the best just stored must
    // show. The same keys without the pack must show no best.
    Outcome again = box.Play("key O\ndump\n", {"--levels", box.Path("pack.txt")});
    EXPECT_EQ(again.Last("state").Int("best"), BuiltinFewestMoves[2]);
    Outcome builtin = box.Play("key O\ndump\n");
    EXPECT_EQ(builtin.Last("state").Int("best"), 0);
}

// The first levels of generated pack number, as the designer makes them.
std::vector<std::string> PackLevels(uint32_t number, size_t levels) {
    // The designer works in slices, so it is stepped until enough levels are there, however many
    // steps that takes. The same number must give the same levels, or the comparisons with the
    // game's boards below would fail.
    PackDesigner designer(number);
    while (designer.Levels().size() < levels) designer.Step(GAME_SEARCH_SLICE);
    return designer.Levels();
}

::Board BoardOf(const std::string& level) {
    ::Board board{};
    ReadLevelString(level.c_str(), &board);
    return board;
}

// Writes a board in the form the dumped state uses, one character for each cell: a cell holding 1
// becomes '1'. Adding to '0' keeps every cell to a single character, even for a value above 9.
std::string CellsOf(const std::string& level) {
    std::string cells;
    for (int32_t cell : BoardOf(level)) cells += char('0' + cell);
    return cells;
}

TEST(GeneratedPackRun, PlaysPackNWithItsOwnProgressAndBests) {
    // Two levels are needed: the one played, and the one the game must show once the first is
    // cleared.
    std::vector<std::string> levels = PackLevels(7, 2);
    int fewest = int(SolveBoard(BoardOf(levels[0])).Moves.size());
    std::string clear;
    for (int move = 0; move < fewest; ++move) clear += "key H\nkey SPACE\n";
    Sandbox box;
    box.Write("store.reg", StoreText(5));
    Outcome run = box.Play("key SPACE\ndump\n" + clear + "dump\n", {"--pack", "7"});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(run.Stderr, "");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Int("level"), 0);
    EXPECT_EQ(states[0].Str("board"), CellsOf(levels[0]));
    EXPECT_EQ(states[0].Int("fewest"), fewest);
    EXPECT_EQ(states[1].Int("highest"), 1);
    EXPECT_EQ(states[1].Str("board"), CellsOf(levels[1]));
    std::string store = box.Path("store.reg");
    EXPECT_EQ(StoredValue(store), 5);
    // The value name is built from the pack's number and an edition, unlike that of a pack read
    // from a file, which follows its levels. Changing either part would cut players off from their
    // stored progress.
    EXPECT_EQ(StoredValue(store, "Save-pack-7-edition-1"), 1);
    std::vector<int> bests(LEVEL_COUNT);
    bests[0] = fewest;
    EXPECT_EQ(StoredBytes(store, "Best-pack-7-edition-1"), bests);

    // Resumed where it was left; another number is another pack.
    EXPECT_EQ(box.Play("dump\n", {"--pack", "7"}).Last("state").Str("board"), CellsOf(levels[1]));
    // Run in the same sandbox, so pack 7's progress of 1 is in the store and must not move pack 8
    // on from level 0.
    Outcome other = box.Play("dump\n", {"--pack", "8"});
    EXPECT_EQ(other.Last("state").Int("level"), 0);
    EXPECT_NE(other.Last("state").Str("board"), CellsOf(levels[0]));
}

// Resumed at level 13, the game makes the 13 levels at once, the designer's
// (and, run by the Windows build too, the same there).
TEST(GeneratedPackRun, ResumedFarInItPlaysTheDesignersLevels) {
    constexpr int HIGHEST = 12;
    constexpr uint32_t NUMBER = 5;
    // HIGHEST is an index counted from 0, so reaching level 12 takes 13 levels.
    std::vector<std::string> levels = PackLevels(NUMBER, HIGHEST + 1);
    std::string name = "Save-pack-" + std::to_string(NUMBER) + "-edition-1";
    Sandbox box;
    box.Write("store.reg", StoreText(HIGHEST, name));
    std::string script = "dump\n";
    // O goes back one level, so 12 presses and the dump before them give 13 states, from the
    // highest level down to the first.
    for (int level = HIGHEST; level > 0; --level) script += "key O\ndump\n";
    Outcome run = box.Play(script, {"--pack", std::to_string(NUMBER)});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    ASSERT_EQ(states.size(), size_t(HIGHEST + 1));
    // The states run backwards: state 0 is level index 12 and state 12 is level index 0.
    for (int k = 0; k <= HIGHEST; ++k)
        EXPECT_EQ(states[k].Str("board"), CellsOf(levels[HIGHEST - k]))
            << "level " << HIGHEST - k + 1;
}

TEST(GeneratedPackRun, RefusesANumberOutOfRangeAndASecondPack) {
    // The upper limit is 2^31 - 1. This is a plain char pointer, so each row below wraps its
    // ending in std::string to make the + join text.
    const char* const range = "--pack takes a whole number from 1 to 2147483647, not '";
    struct Case {
        std::vector<std::string> Args;
        std::string Says;
    } cases[] = {
        {{"--pack", "0"}, range + std::string("0'")},
        {{"--pack", "2147483648"}, range + std::string("2147483648'")},
        {{"--pack", "-3"}, range + std::string("-3'")},
        {{"--pack", "+3"}, range + std::string("+3'")},
        {{"--pack", " 3"}, range + std::string(" 3'")},
        {{"--pack", "12345678901234567890"}, range + std::string("12345678901234567890'")},
        {{"--pack", "3", "--pack", "4"}, "one pack at a time"},
        {{"--pack", "3", "--levels", "pack.txt"}, "one pack at a time"},
    };
    for (const Case& c : cases) {
        Sandbox box;
        // The file pack.txt is not written in this sandbox, so the last row also shows that a
        // second pack is refused for being second and not for being unreadable.
        Outcome run = box.Play("dump\n", c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Args.back();
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: " + c.Says), std::string::npos) << run.Stderr;
    }
}

}  // namespace
