/*
 * Checks the level generator from the bottom up: block shares, room shapes, filled boards, planted
 * mechanisms, small changes and the goals for the table. Seeded dice supply the input, and the
 * tests mostly check properties that must hold for whatever is drawn. Where a maker may refuse a
 * draw, the loop skips it and counts the successes, and a minimum at the end keeps a test from
 * passing on next to nothing. Adding or removing a roll shifts all later draws from the same dice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/level_format.h"
#include "solver/analyse.h"
#include "solver/design.h"
#include "solver/generate.h"
#include "solver/shapes.h"
#include "solver/solver.h"
#include "tests/solver/design_targets.h"

namespace {

constexpr int INNER = BOARD_SIDE - 2;

// True for cells inside the outer ring. On a side of 9, index 10 is column 1, row 1 and inside,
// while index 17 is column 8, row 1 and on the ring.
bool Inner(int i) {
    int col = i % BOARD_SIDE, row = i / BOARD_SIDE;
    return col >= 1 && col <= INNER && row >= 1 && row <= INNER;
}

// Only wall or not wall counts, so blocks may differ freely between the two boards.
bool SameWalls(const ::Board& a, const ::Board& b) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        if ((a[i] == CELL_WALL) != (b[i] == CELL_WALL)) return false;
    return true;
}

void ExpectHolds(const ::Board& board, const BlockShare& blocks) {
    LevelFacts facts = DescribeBoard(board);
    EXPECT_TRUE(facts.Settled) << EncodeLevel(board);
    // Counts starts at 0 and colours at 1, so entry k belongs to colour k + 1. The total checked
    // afterwards catches blocks of a colour outside the share.
    for (size_t k = 0; k < blocks.Counts.size(); ++k)
        EXPECT_EQ(facts.PerColour[k + 1], blocks.Counts[k]) << EncodeLevel(board);
    EXPECT_EQ(facts.Blocks, blocks.Total());
}

TEST(ShareBlocks, GivesEveryColourTwoOrMoreEvenlyAndKeepsPairsWhenAsked) {
    Dice dice(5);
    for (int n = 0; n < 200; ++n) {
        // At least two blocks a colour are dealt out, so the minimum of two can always be met.
        int colours = dice.Between(1, 6), blocks = 2 * colours + dice.Below(8);
        // Fewer pairs than colours leaves at least one colour for the range searched below, whose
        // ends are dereferenced. With 3 colours, 9 blocks and 1 pair, the other 7 blocks must
        // split as 3 and 4.
        int pairs = dice.Below(colours);
        BlockShare share = ShareBlocks(blocks, colours, pairs, &dice);
        ASSERT_EQ(int(share.Counts.size()), colours);
        EXPECT_EQ(share.Total(), blocks);
        for (int k = 0; k < pairs; ++k) EXPECT_EQ(share.Counts[k], 2);
        auto rest = std::minmax_element(share.Counts.begin() + pairs, share.Counts.end());
        EXPECT_GE(*rest.first, 2);
        EXPECT_LE(*rest.second - *rest.first, 1) << "groups of three before any of four";
    }
}

TEST(Shapes, DrawWalledRoomsThatTheRuleTellsApart) {
    Dice dice(11);
    for (int s = 0; s < SHAPE_COUNT; ++s) {
        for (int n = 0; n < 50; ++n) {
            ::Board board = DrawShape(Shape(s), &dice);
            // The expected value is built from the cell itself: an inner cell may be wall or empty
            // but never a block, and an outer one must be wall.
            for (int i = 0; i < BOARD_CELLS; ++i)
                ASSERT_EQ(board[i], Inner(i) && board[i] != CELL_WALL ? CELL_EMPTY : CELL_WALL);
        }
    }
    struct Example {
        const char* Level;
        Shape Is;
    };
    // Rows run from the top, split by slashes; a digit is a run of that many walls and # an empty
    // cell. So 1#####3 is one wall, five empty cells and three walls.
    const Example examples[] = {
        {"9/1#######1/1#######1/1#######1/1###1###1/1#######1/1#######1/1#######1/9", Shape::OPEN},
        {"9/1#######1/1#######1/1#######1/1#######1/1#####3/1###5/3#5/9", Shape::STEPS},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/4#4/4#4/9", Shape::PITS},
        {"9/1#######1/1#######1/4####1/1#######1/1#######1/1#######1/1##1####1/9", Shape::SHELVES},
        {"9/9/1#####3/9/3###3/9/1#######1/9/9", Shape::CORRIDORS},
        {"9/1#######1/1#######1/1#######1/1#1#1###1/1#3###1/1#######1/1#######1/9", Shape::TRAYS},
        {"9/1#######1/5###1/1#######1/1###5/1#######1/1#######1/1#######1/9", Shape::LEDGES},
    };
    for (const Example& e : examples)
        EXPECT_EQ(ClassifyShape(ParseBoard(e.Level)), e.Is) << e.Level << ": " << ShapeName(e.Is);
}

TEST(Shapes, OverlapIsTheWallsInCommonOverAllOfThem) {
    ::Board open =
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/9");
    ::Board two =
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/3#####1/9");
    ::Board three =
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/4####1/9");
    // Neither room has a wall inside the ring, and this empty case counts as full overlap rather
    // than a division by zero.
    EXPECT_EQ(WallOverlap(open, open), 1.0);
    EXPECT_EQ(WallOverlap(open, two), 0.0);
    // The outer ring is left out: two has 2 inner walls, three has the same 2 and one more, giving
    // 2 shared out of 3.
    EXPECT_DOUBLE_EQ(WallOverlap(two, three), 2.0 / 3.0);
    EXPECT_EQ(WallOverlap(three, three), 1.0);
}

TEST(DrawTightRoom, LeavesTheFreeCellsAskedForInOneRunAColumnOnWall) {
    Dice dice(3);
    int drawn = 0;
    for (int n = 0; n < 300; ++n) {
        int freeCells = dice.Between(8, 40);
        ::Board board;
        if (!DrawTightRoom(freeCells, &dice, &board)) continue;
        ++drawn;
        EXPECT_EQ(DescribeBoard(board).Empties, freeCells);
        for (int col = 1; col <= INNER; ++col) {
            int runs = 0;
            for (int row = 1; row <= INNER; ++row) {
                bool open = board[row * BOARD_SIDE + col] == CELL_EMPTY;
                bool above = board[(row - 1) * BOARD_SIDE + col] == CELL_EMPTY;
                // A run begins at an open cell with none open above it. Row 1 looks up into the
                // outer ring, so the index stays on the board. A column with no open cell has no
                // runs and passes.
                runs += open && !above;
            }
            EXPECT_LE(runs, 1) << EncodeLevel(board);
        }
    }
    EXPECT_GT(drawn, 200);
}

TEST(MakeBoard, DropsSettledBlocksOfEachColour) {
    Dice dice(7);
    int made = 0;
    for (int n = 0; n < 200; ++n) {
        ::Board layout = DrawShape(Shape(n % SHAPE_COUNT), &dice), board;
        BlockShare share = ShareBlocks(dice.Between(4, 14), 3, false, &dice);
        if (!MakeBoard(layout, share, &dice, &board, n % 2 ? 50 : 0)) continue;
        ++made;
        EXPECT_TRUE(SameWalls(layout, board));
        ExpectHolds(board, share);
    }
    EXPECT_GT(made, 150);
}

// Built a group at a time, each cleared by one slide: solvable in at most as
// many moves as it has groups.
TEST(PlaceInGroups, MakesBoardsThatCanBeCleared) {
    Dice dice(13);
    int made = 0;
    for (int n = 0; n < 150; ++n) {
        ::Board layout = DrawShape(Shape(n % SHAPE_COUNT), &dice), board;
        BlockShare share{{2, 3, 4, 5}};
        if (!PlaceInGroups(layout, share, &dice, &board)) continue;
        ++made;
        EXPECT_TRUE(SameWalls(layout, board));
        ExpectHolds(board, share);
        SolveResult r = SolveBoard(board, 500000);
        // Running out of the state limit fails here as well, since only a found solution proves
        // the board clearable.
        ASSERT_EQ(r.Status, SolveStatus::Solved) << EncodeLevel(board);
        EXPECT_LE(r.Moves.size(), 7u) << EncodeLevel(board);  // 2, 3, 2+2, 2+3 or 3+2
    }
    EXPECT_GT(made, 50);
}

// A board built around a mechanism that can be cleared makes the chain on
// every shortest solution, one of the kinds the mechanism is for (or a
// parked one, where a solution puts a block of it in place first).
TEST(PlantMechanism, MakesEveryClearableBoardChainAsPlanned) {
    struct Plan {
        Mechanism Plant;
        std::set<ChainKind> Kinds;
    };
    const Plan plans[] = {
        {Mechanism::LOCK, {ChainKind::PULL_OUT, ChainKind::PARKED}},
        {Mechanism::DOUBLE, {ChainKind::DOUBLE, ChainKind::PARKED}},
        {Mechanism::THREE_STAGE, {ChainKind::THREE_STAGE, ChainKind::GAP, ChainKind::PARKED}},
    };
    // All plans draw from the same dice, so reordering them changes the boards that the later ones
    // get.
    Dice dice(17);
    for (const Plan& plan : plans) {
        int clearable = 0;
        // Stops at 15 clearable boards, or after 400 tries, in which case the count below the loop
        // decides.
        for (int n = 0; n < 400 && clearable < 15; ++n) {
            Recipe recipe;
            recipe.Family = Shape(n % SHAPE_COUNT);
            recipe.MinBlocks = recipe.MaxBlocks = 10;
            recipe.Colours = 4;
            recipe.Plant = plan.Plant;
            recipe.InGroups = n % 2;
            ::Board board;
            if (!MakeCandidate(recipe, &dice, &board)) continue;
            ASSERT_TRUE(DescribeBoard(board).Settled) << EncodeLevel(board);
            LevelAnalysis a = AnalyseBoard(board, 20000);
            // Without a finished analysis and a solution there are no shortest solutions to look
            // for a chain in, so such boards are passed over.
            if (!a.Complete || a.FewestMoves < 0) continue;
            ++clearable;
            EXPECT_TRUE(a.NeededIdeas & IDEA_CHAIN) << EncodeLevel(board);
            EXPECT_EQ(plan.Kinds.count(a.Motif.Kind), 1u)
                << EncodeLevel(board) << ": " << ChainKindName(a.Motif.Kind);
        }
        EXPECT_GE(clearable, 15) << int(plan.Plant);
    }
}

TEST(ChangeBlocks, KeepsTheWallsTheColoursAndTheBoardSettled) {
    Dice dice(19);
    ::Board board = ParseBoard("9/1#######1/1#######1/1##b####1/1##a##c#1/1#2##b#1/1acb#ca#1/9/9");
    // Changes pile up on one board, and comparing with the start rather than the step before
    // catches slow drift as well.
    const ::Board start = board;
    int changed = 0;
    for (int n = 0; n < 500; ++n) {
        ::Board before = board;
        // The return value has to be truthful both ways: true means the board differs, false means
        // it was left as it was.
        if (ChangeBlocks(&board, &dice)) {
            ++changed;
            EXPECT_NE(board, before);
        } else {
            EXPECT_EQ(board, before);
        }
        ASSERT_TRUE(DescribeBoard(board).Settled) << EncodeLevel(board);
        ASSERT_TRUE(SameWalls(board, start));
        ASSERT_EQ(DescribeBoard(board).PerColour, DescribeBoard(start).PerColour);
    }
    EXPECT_GT(changed, 100);
}

TEST(TableGoals, ShareTheTablesColoursAndFigures) {
    std::vector<LevelGoal> goals = TableGoals();
    ASSERT_EQ(goals.size(), size_t(LEVEL_COUNT - 3));
    int colours = 4;  // the first three levels' a; b; c and d
    int chains = 0;
    for (const LevelGoal& g : goals) {
        // A goal that lists its group sizes has one colour per entry; otherwise it states the
        // number of colours directly.
        colours += g.Make.Counts.empty() ? g.Make.Colours : int(g.Make.Counts.size());
        chains += g.NeedChain;
        EXPECT_GE(g.MaxDifficulty, g.MinDifficulty) << g.Index;
    }
    // The terms add up to 253, so with the 4 colours of the first three levels the goals must
    // bring exactly 249.
    EXPECT_EQ(colours, 45 + 47 + 41 + 39 + 27 + 23 + 17 + 14);
    EXPECT_GE(chains, 8);
}

}  // namespace
