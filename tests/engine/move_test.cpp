/*
 * Checks the rules of movement from a single step up to a whole slide: MoveStep, GravityPass,
 * EraseMatches, SettleBoard, SlideBlock and the warning about a lone block. RecordStep is the
 * redraw hook and writes down the kind and starting cell of each animated step, so the tests can
 * compare the order of events as well as the final board. It also lowers the running flags, which
 * makes each step last one frame. Boards are given as short level strings, in which unnamed cells
 * are empty.
 */
#include <gtest/gtest.h>

#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/redraw.h"
#include "tests/engine/engine_fixture.h"

namespace {

// One animated step as the presentation sees it: which kind, from which cell.
struct Step {
    char Kind;  // R, L, D, E
    int Col, Row;
    bool operator==(const Step&) const = default;
};

std::vector<Step> Steps;

void RecordStep() {
    // An erasure is what remains when none of the three movement flags is set.
    char kind = Game.FallRunning         ? 'D'
                : Game.SlideRightRunning ? 'R'
                : Game.SlideLeftRunning  ? 'L'
                                         : 'E';
    Steps.push_back({kind, Game.AnimCol, Game.AnimRow});
    Game.FallRunning = Game.SlideRightRunning = Game.SlideLeftRunning = Game.EraseRunning = false;
}

class MoveTest : public EngineTest {
protected:
    MoveTest() {
        // Steps is shared by all tests here and has to be empty before the hook can add to it.
        Steps.clear();
        SetRedrawHook(RecordStep);
    }
};

struct NoOpCase {
    const char* Level;
    int Col, Row;
    const char* Keyword;
};

class MoveStepNoOpTest : public MoveTest, public ::testing::WithParamInterface<NoOpCase> {};

// A refused step must not even redraw, which the empty list of steps shows.
TEST_P(MoveStepNoOpTest, ChangesNothingAndAnimatesNothing) {
    const NoOpCase& c = GetParam();
    SetBoard(c.Level);
    Board before = Game.Board;
    int32_t count = Game.BlockCount;
    MoveStep(c.Col, c.Row, c.Keyword);
    EXPECT_EQ(Game.Board, before);
    EXPECT_EQ(Game.BlockCount, count);
    EXPECT_EQ(Game.Cursor, 1);
    EXPECT_TRUE(Steps.empty());
}

// The cases cover the edges of the board, cells without a block, keywords that don't match
// exactly, including their case, and taken targets. For (9,7) a plain index would be 7 * 9 + 9 =
// 72, the cell (0,8), where a block with a free cell to its right is waiting, so a missing range
// check would move it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveStepNoOpTest,
    ::testing::Values(NoOpCase{"#######ab", 8, 0, "Right"}, NoOpCase{"a", 0, 0, "Left"},
                      NoOpCase{"////////a", 0, 8, "Down"}, NoOpCase{"1#", 0, 0, "Right"},
                      NoOpCase{"1#", 0, 0, "Erase"}, NoOpCase{"##", 0, 0, "Down"},
                      NoOpCase{"##", 0, 0, "Erase"}, NoOpCase{"a#", 0, 0, "right"},
                      NoOpCase{"a#", 0, 0, "erase"}, NoOpCase{"a#", 0, 0, "Up"},
                      // Only the whole keyword: no prefix, no longer word, no empty one.
                      NoOpCase{"a#", 0, 0, "Righ"}, NoOpCase{"a#", 0, 0, "Rights"},
                      NoOpCase{"a#", 0, 0, ""}, NoOpCase{"a#", 0, 0, "Erased"},
                      NoOpCase{"/a/#", 0, 1, "Dow"}, NoOpCase{"ab#", 0, 0, "Right"},
                      NoOpCase{"a1", 0, 0, "Right"}, NoOpCase{"#a/#b", 1, 0, "Down"},
                      // Off the board: no wrap into the next row.
                      NoOpCase{"////////a#", 9, 7, "Right"}, NoOpCase{"#a", -1, 0, "Right"}));

TEST_F(MoveTest, SlideEmptiesTheCellBeforeTheFrames) {
    SetBoard("9/1a#");
    // Starts as true, so the test also fails if the hook is never called.
    bool movingBlockOnBoard = true;
    // The hook is a plain function and its lambda can't capture, so it reaches the local flag
    // through a static pointer that is set anew on each run.
    static bool* seen;
    seen = &movingBlockOnBoard;
    SetRedrawHook([] {
        *seen = CellAt(1, 1) != CELL_EMPTY || CellAt(2, 1) != CELL_EMPTY;
        RecordStep();
    });
    MoveStep(1, 1, STEP_RIGHT);
    EXPECT_FALSE(movingBlockOnBoard);
    // While the block is off the board, its colour lives only in the animation record.
    EXPECT_EQ(Game.AnimColour, 1);
    EXPECT_EQ(CellAt(2, 1), 1);
    EXPECT_EQ(CellAt(1, 1), CELL_EMPTY);
    EXPECT_EQ(Steps, (std::vector<Step>{{'R', 1, 1}}));
}

// The lower block has to fall first, or the upper one would find its cell taken. So one pass moves
// both by one cell, b before a, and four passes bring b from row 3 to row 7.
TEST_F(MoveTest, GravityPassDropsAStackOneCellAtATime) {
    SetBoard("9/9/4a4/4b4/4#4/4#4/4#4/4#4/9");
    GravityPass();
    EXPECT_EQ(CellAt(4, 2), CELL_EMPTY);
    EXPECT_EQ(CellAt(4, 3), 1);
    EXPECT_EQ(CellAt(4, 4), 2);
    EXPECT_EQ(Steps, (std::vector<Step>{{'D', 4, 3}, {'D', 4, 2}}));
    for (int pass = 0; pass < 3; ++pass) GravityPass();
    EXPECT_EQ(Game.Board, BoardOf("9/9/4#4/4#4/4#4/4#4/4a4/4b4/9"));
}

TEST_F(MoveTest, GravityPassTakesEachRowFromTheRight) {
    SetBoard("//2a##b");
    GravityPass();
    EXPECT_EQ(Steps, (std::vector<Step>{{'D', 5, 2}, {'D', 2, 2}}));
    EXPECT_EQ(Game.Cursor, 1);  // the last block to land comes first in row order
}

// The cursor number counts blocks in row order. The a lands at (3,3) as the first block, then b
// lands at (1,6) below it and is the second.
TEST_F(MoveTest, FallPutsTheCursorOnTheLandedBlock) {
    SetBoard("//3a///1b");
    MoveStep(3, 2, STEP_DOWN);
    EXPECT_EQ(Game.Cursor, 1);
    MoveStep(1, 5, STEP_DOWN);
    EXPECT_EQ(Game.Cursor, 2);
}

// The blocks at (2,5) and (3,6) don't touch each other but both touch (3,5), so all three go
// together. Erasing pair by pair would leave one behind.
TEST_F(MoveTest, EraseMatchesErasesTheGroupInRowOrder) {
    SetBoard("/////2aa/3a");
    Game.Cursor = 3;
    EraseMatches();
    EXPECT_EQ(Steps, (std::vector<Step>{{'E', 2, 5}, {'E', 3, 5}, {'E', 3, 6}}));
    EXPECT_EQ(Game.BlockCount, 0);
    // With no blocks left the cursor goes from 3 back to 1.
    EXPECT_EQ(Game.Cursor, 1);
    // Where an erasure starts its countdown; the hook here doesn't advance the offset.
    EXPECT_EQ(Game.AnimOffset, 8);
}

TEST_F(MoveTest, EraseMatchesIgnoresDiagonalsAndOtherColours) {
    SetBoard("a#b/#a#b/b");
    Board before = Game.Board;
    EraseMatches();
    EXPECT_EQ(Game.Board, before);
    EXPECT_TRUE(Steps.empty());
}

// The two a vanish, the b above falls from (3,5) to (3,6) and now stands beside the other b, so
// that pair vanishes too. Falling and matching have to repeat until neither changes anything.
TEST_F(MoveTest, SettleBoardFollowsAnErasureWithItsFallAndMatch) {
    SetBoard("9/9/9/9/9/3b/2baa/9/9");
    SettleBoard();
    EXPECT_EQ(Steps,
              (std::vector<Step>{{'E', 3, 6}, {'E', 4, 6}, {'D', 3, 5}, {'E', 2, 6}, {'E', 3, 6}}));
    EXPECT_EQ(Game.BlockCount, 0);
}

TEST_F(MoveTest, SettledBoardPassesUnchangedWithoutFrames) {
    LoadLevel(2);
    Board before = Game.Board;
    SettleBoard();
    EXPECT_EQ(Game.Board, before);
    EXPECT_TRUE(Steps.empty());
}

struct SlideCase {
    const char* Name;
    const char* Level;
    int Col, Row;
    const char* Keyword;
    // The number of steps asked for; the slide may end sooner.
    int Count;
    const char* After;
    // What SlideBlock returns: true when no block is left on the board, even if nothing moved.
    bool Solved;
};

class SlideTest : public MoveTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, EndsWithTheBoardAndResult) {
    const SlideCase& c = GetParam();
    SetBoard(c.Level);
    EXPECT_EQ(SlideBlock(c.Col, c.Row, c.Keyword, c.Count), c.Solved);
    EXPECT_EQ(Game.Board, BoardOf(c.After));
}

// In FallAboveTheSlidBlockDoesNotStopIt, b moves to (2,6) and column 1 drops by one. That brings
// two c together in row 4, they vanish, and the a above falls to (2,4). The slid b still lies at
// (2,6), so the second step takes it to column 3. In OtherBlocksLeft the slid a vanishes after one
// step, and the second step finds its cell empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlideTest,
    ::testing::Values(SlideCase{"DropStopsTheSlide", "9/9/9/9/9/9/1a#######/2#6/9", 1, 6, "Right",
                                3, "9/9/9/9/9/9/1########/2a6/9", false},
                      SlideCase{"LastPairSolves", "9/9/9/9/9/9/1a#a5/9/9", 1, 6, "Right", 1,
                                "9/9/9/9/9/9/1###5/9/9", true},
                      // The slid block vanishes; the block that then falls is not the
                      // slid one and the last step finds no block.
                      SlideCase{"OtherBlocksLeft", "9/9/9/9/9/1b7/1a#a5/9/9", 3, 6, "Left", 2,
                                "9/9/9/9/9/1#7/1b##5/9/9", false},
                      // An erasure lets a block fall in the column the slide last moved
                      // into, above the slid block: the slide goes on.
                      SlideCase{"FallAboveTheSlidBlockDoesNotStopIt",
                                "9/9/9/1ca6/1ac6/1c7/1b##5/9/9", 1, 6, "Right", 2,
                                "9/9/9/1##6/1#a6/1a7/1c#b5/9/9", false},
                      // From an unsettled board (a level pack may hold one) a block falls
                      // into the cell the slid block dropped out of; the slide has ended,
                      // so it stays there.
                      SlideCase{"DropStopsTheSlideForGood", "9/9/9/9/9/3b5/2##a4/3#5/9", 4, 6,
                                "Left", 2, "9/9/9/9/9/3#5/2#b#4/3a5/9", false},
                      SlideCase{"ZeroStepsMovesNothing", "9/1a#", 1, 1, "Right", 0, "9/1a#", false},
                      SlideCase{"ZeroStepsOnAnEmptyBoard", "9/1##", 1, 1, "Left", 0, "9/1##", true},
                      SlideCase{"StopsAtTheEdge", "9/9/9/1######a#/b######11/9/9/9/9", 7, 3,
                                "Right", 3, "9/9/9/1#######a/b######11/9/9/9/9", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Three steps are asked for, but the floor is open under column 2. The block falls after the first
// step, and no further slide may be recorded, neither for it nor for another block.
TEST_F(MoveTest, DropOutOfTheTrackedCellEndsTheSlideAfterOneColumn) {
    SetBoard("9/9/9/9/9/9/1a#######/2#6/9");
    SlideBlock(1, 6, STEP_RIGHT, 3);
    EXPECT_EQ(Steps, (std::vector<Step>{{'R', 1, 6}, {'D', 2, 6}}));
    EXPECT_TRUE(Game.SlideStopped);
}

struct LoneCase {
    const char* Level;
    bool Warns;
};

class LoneBlockTest : public MoveTest, public ::testing::WithParamInterface<LoneCase> {};

TEST_P(LoneBlockTest, WarnsOnceAfterThePause) {
    SetBoard(GetParam().Level);
    // Set so that the test can see the warning end move mode, and a board without a warning leave
    // it on.
    Game.MoveMode = true;
    CheckLoneBlock();
    if (!GetParam().Warns) {
        EXPECT_TRUE(Recorder.Messages.empty());
        // Without a lone block there must be no pause either, or ordinary moves would be held up.
        EXPECT_TRUE(Recorder.Sleeps.empty());
        EXPECT_TRUE(Game.MoveMode);
        return;
    }
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    ExpectNotice(
        Recorder.Messages[0],
        "1 block left alone, this level can not be completed. Please restart this level or "
        "undo your last move.");
    // One sleep came before the box, so the pause of 1000 milliseconds lets the player see the
    // board first.
    EXPECT_EQ(Recorder.Messages[0].SleepsBefore, 1u);
    EXPECT_EQ(Recorder.Sleeps, (std::vector<DWORD>{1000}));
    EXPECT_FALSE(Game.MoveMode);
}

// In aa1bhbh each colour has two blocks, and they needn't touch. In aa1b the single b is enough to
// warn, and abc has three lone blocks but still gives only one message.
INSTANTIATE_TEST_SUITE_P(Boards, LoneBlockTest,
                         ::testing::Values(LoneCase{"9/9", false}, LoneCase{"aa1bhbh", false},
                                           LoneCase{"aa1b", true}, LoneCase{"abc", true}));

}  // namespace
