/*
 * Checks the built-in level table from three sides. Every level is held to limits on its text and
 * its cell counts, then solved and played move by move on the engine's global Game, which the test
 * fills by hand beforehand. Further tests look at the table as a whole: planned counts, reached
 * extremes and design targets. The last ones generate the levels page and the fewest-moves source
 * again and compare them with the files on disk, so a changed level fails until both are
 * regenerated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/focus.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "solver/solver.h"
#include "tests/solver/design_targets.h"
#include "tools/solve/report.h"

namespace {

::Board BoardOf(int level) { return ParseBoard(BuiltinLevels[level]); }

LevelFacts FactsOf(int level) { return DescribeBoard(BoardOf(level)); }

std::vector<MeasuredLevel> MeasureTable() {
    return MeasureLevels(std::vector<std::string>(BuiltinLevels, BuiltinLevels + LEVEL_COUNT));
}

class BuiltinLevel : public testing::TestWithParam<int> {};

TEST_P(BuiltinLevel, KeepsTheRulesOfTheTable) {
    const std::string text = BuiltinLevels[GetParam()];
    // The first and last rows are solid wall: a digit stands for a run of wall cells, so "9" fills
    // a nine-cell row.
    EXPECT_EQ(text.substr(0, 2), "9/");
    EXPECT_EQ(text.substr(text.size() - 2), "/9");
    EXPECT_GE(text.size(), 33u);
    EXPECT_LE(text.size(), 73u);
    // Parsing and encoding again must give back the same text, so each board has a single accepted
    // spelling.
    EXPECT_EQ(EncodeLevel(BoardOf(GetParam())), text) << "wall runs not written greedily";

    LevelFacts facts = FactsOf(GetParam());
    EXPECT_TRUE(facts.Settled);
    // 32 is the border of a 9 by 9 board (4 * 9 - 4), reached when no inner cell is wall. Walls,
    // empties and blocks share the 81 cells; level 0 has 55, 24 and 2.
    EXPECT_GE(facts.Walls, 32);
    EXPECT_LE(facts.Walls, 69);
    EXPECT_GE(facts.Empties, 2);
    EXPECT_LE(facts.Empties, 43);
    EXPECT_GE(facts.Blocks, 2);
    EXPECT_LE(facts.Blocks, 24);
    EXPECT_GE(facts.Colours, 1);
    EXPECT_LE(facts.Colours, 7);
    // A colour may be absent or have two or more blocks; exactly one fails. Colours count from 1.
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        EXPECT_NE(facts.PerColour[colour], 1) << "colour " << colour;
}

// The move as the player makes it: the frame's walk must accept the whole
// aim, then the engine slides the block.
void PlayAsPlayer(const SolveMove& move) {
    // Columns and rows 1 to 7 are the cells inside the border. The function returns void because a
    // failed ASSERT leaves it with a plain return.
    ASSERT_GE(move.Col, 1);
    ASSERT_LE(move.Col, 7);
    ASSERT_GE(move.Row, 1);
    ASSERT_LE(move.Row, 7);
    ASSERT_TRUE(IsBlock(CellAt(move.Col, move.Row)));
    // The aim is signed, so three columns to the left become -3, while SlideBlock below takes the
    // direction and a positive count separately.
    int aim = move.Right ? move.Columns : -move.Columns;
    Game.SelectedCol = move.Col;
    Game.SelectedRow = move.Row;
    Game.MoveOffset = aim;
    // The selection and the aim must be set first. The walk may change MoveOffset, so comparing it
    // with aim afterwards shows whether the full distance was accepted.
    ResolveMoveTarget();
    ASSERT_EQ(Game.MoveOffset, aim) << "the walk does not reach that far";
    SlideBlock(move.Col, move.Row, move.Right ? STEP_RIGHT : STEP_LEFT, move.Columns);
}

TEST_P(BuiltinLevel, IsClearedInItsListedFewestMovesByMovesAPlayerCanMake) {
    ::Board board = BoardOf(GetParam());
    SolveResult result = SolveBoard(board);
    ASSERT_EQ(result.Status, SolveStatus::Solved);
    EXPECT_EQ(int(result.Moves.size()), BuiltinFewestMoves[GetParam()]);

    Game.Board = board;
    // The board is assigned directly, so the running count has to be set along with it.
    Game.BlockCount = CountBlocks(board);
    for (const SolveMove& move : result.Moves) {
        // Checked before each move, so a solution that goes on after the board is empty fails too.
        ASSERT_GT(Game.BlockCount, 0) << "cleared before the last move";
        PlayAsPlayer(move);
    }
    EXPECT_EQ(Game.BlockCount, 0);
    // Counting the board afresh shows that the engine's running count agrees with the cells.
    EXPECT_EQ(CountBlocks(Game.Board), 0);
}

INSTANTIATE_TEST_SUITE_P(All, BuiltinLevel, testing::Range(0, LEVEL_COUNT));

TEST(LevelTable, KeepsTheFirstThreeLevelsAsGiven) {
    EXPECT_STREQ(BuiltinLevels[0], "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9");
    EXPECT_STREQ(BuiltinLevels[1],
                 "9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9");
    EXPECT_STREQ(BuiltinLevels[2], "9/1#######1/1#######1/1#######1/2c####d1/4##3/4cd3/9/9");
}

TEST(LevelTable, HoldsThePlannedNumbersOfBlocks) {
    const int opening[] = {2, 3, 4, 10, 8, 4, 6, 6, 10, 8};
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(FactsOf(level).Blocks, opening[level]) << level;
    for (int level = 54; level < LEVEL_COUNT; ++level) {
        EXPECT_GE(FactsOf(level).Blocks, 10) << level;
        EXPECT_LE(FactsOf(level).Blocks, 18) << level;
    }
    // Level 11 is the fullest: six colours with four blocks each make 24. The loop further down
    // requires every other level to stay below that.
    LevelFacts most = FactsOf(11);
    EXPECT_EQ(most.Blocks, 24);
    EXPECT_EQ(most.Colours, 6);
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        EXPECT_TRUE(most.PerColour[colour] == 0 || most.PerColour[colour] == 4) << colour;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        if (level == 11) continue;
        EXPECT_LT(FactsOf(level).Blocks, 24) << level;
    }
}

TEST(LevelTable, UsesEachColourInThePlannedNumberOfLevels) {
    std::array<int, COLOUR_COUNT + 1> levelsWith{};
    size_t length = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        LevelFacts facts = FactsOf(level);
        for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
            levelsWith[colour] += facts.PerColour[colour] > 0;
        length += std::strlen(BuiltinLevels[level]);
    }
    // Slot 0 is only padding, as colours start at 1. Each level adds at most 1 per colour, however
    // many blocks it has.
    const std::array<int, COLOUR_COUNT + 1> planned{0, 45, 47, 41, 39, 27, 23, 17, 14};
    EXPECT_EQ(levelsWith, planned);
    EXPECT_EQ(length, 4011u);
}

// The table's ranges are reached, not only kept: some level has the fewest
// and some the most of each.
TEST(LevelTable, ReachesEveryEndOfItsRanges) {
    struct Range {
        const char* What;
        int Least, Most;
        // A plain function pointer is enough because the lambdas below capture nothing.
        int (*Of)(int level);
    };
    const Range ranges[] = {
        {"length", 33, 73, [](int l) { return int(std::strlen(BuiltinLevels[l])); }},
        {"walls", 32, 69, [](int l) { return FactsOf(l).Walls; }},
        {"empty cells", 2, 43, [](int l) { return FactsOf(l).Empties; }},
        {"blocks", 2, 24, [](int l) { return FactsOf(l).Blocks; }},
        {"colours", 1, 7, [](int l) { return FactsOf(l).Colours; }},
    };
    for (const Range& r : ranges) {
        std::vector<int> values;
        for (int level = 0; level < LEVEL_COUNT; ++level) values.push_back(r.Of(level));
        EXPECT_EQ(*std::min_element(values.begin(), values.end()), r.Least) << r.What;
        EXPECT_EQ(*std::max_element(values.begin(), values.end()), r.Most) << r.What;
    }
    std::set<char> digits;
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (const char* c = BuiltinLevels[level]; *c; ++c)
            if (*c >= '0' && *c <= '9') digits.insert(*c);
    // There is no '8': a run of eight in a nine-cell row would leave its one other cell on the
    // border, which is wall.
    EXPECT_EQ(digits, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '9'}));
}

TEST(LevelTable, MeetsItsDesignTargets) { ExpectDesignTargets(MeasureTable(), 3); }

// A file that cannot be opened gives an empty text, which then shows up as a mismatch in the
// comparison.
std::string SourceFile(const char* path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* const REGENERATE = "regenerate with: cmake --build build --target regenerate-levels";

TEST(LevelsPage, MatchesTheTable) {
    std::vector<LevelAnalysis> analyses;
    for (const MeasuredLevel& level : MeasureTable()) analyses.push_back(level.Analysis);
    EXPECT_EQ(SourceFile(ZOLT_LEVELS_PAGE), LevelsMarkdown(analyses)) << REGENERATE;
}

// The game's own figures, which the window title and the page show beside
// the player's best.
TEST(FewestMovesTable, IsWhatTheSolverProves) {
    std::vector<int> fewest;
    for (int level = 0; level < LEVEL_COUNT; ++level)
        fewest.push_back(int(SolveBoard(BoardOf(level)).Moves.size()));
    EXPECT_EQ(SourceFile(ZOLT_FEWEST_SOURCE), FewestMovesSource(fewest)) << REGENERATE;
}

}  // namespace
