/*
 * Checks how the cursor and the aim of a move turn into a place on the board. FocusNext and
 * FocusPrev only change numbers: the cursor, or in move mode the offset of the aim. ResolveFocus
 * then turns the cursor into a cell or tool button, and ResolveMoveTarget cuts the aim down to
 * what the selected block can reach. The tests set the fields of the global game directly and read
 * the results back from it.
 */
#include <gtest/gtest.h>

#include "engine/focus.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "tests/engine/engine_fixture.h"

namespace {

using FocusTest = EngineTest;

struct StepCase {
    bool Next;
    int32_t From, To;
};

// Blocks take the positions from 1 up and the five tool buttons follow them, so 4 to 5 crosses
// from the last block to the first button. A cursor beyond the end is pulled back into range: 12
// steps back to 9, not to 11.
TEST_F(FocusTest, CursorStepsWithinBlocksAndToolButtonsWithoutWrapping) {
    LoadLevel(2);  // four blocks: tool buttons are 5 to 9
    for (StepCase c : {StepCase{false, 1, 1},
                       {true, 9, 9},
                       {true, 4, 5},
                       {true, 8, 9},
                       {false, 5, 4},
                       {false, 12, 9},
                       {true, 0, 1}}) {
        Game.Cursor = c.From;
        c.Next ? FocusNext() : FocusPrev();
        EXPECT_EQ(Game.Cursor, c.To) << (c.Next ? "next from " : "prev from ") << c.From;
    }
}

// The offset may run past any wall here, 7 to 8 or -3 to -4, because the clamping is left to
// ResolveMoveTarget. The cursor must not move meanwhile.
TEST_F(FocusTest, InMoveModeStepsChangeTheAimUnclamped) {
    LoadLevel(2);
    Game.MoveMode = true;
    Game.Cursor = 3;
    Game.MoveOffset = 7;
    FocusNext();
    EXPECT_EQ(Game.MoveOffset, 8);
    Game.MoveOffset = -3;
    FocusPrev();
    EXPECT_EQ(Game.MoveOffset, -4);
    EXPECT_EQ(Game.Cursor, 3);
}

struct ResolveCase {
    bool MoveMode;
    int32_t Cursor;
    int32_t Col, Row;  // (8,8) when the focus is kept
    // From 1 to 5 for a tool button, 0 when the cursor isn't on one.
    int Button;
};

// Tool buttons get row 9, just below the board, and the fifth sits in column 5, not 4. In move
// mode a cursor on a block leaves the focus alone, while one on a tool button still sets it.
TEST_F(FocusTest, ResolveFocusFindsTheBlockOrToolButton) {
    LoadLevel(2);  // blocks at (2,4), (7,4), (4,6), (5,6)
    for (ResolveCase c : {ResolveCase{false, 1, 2, 4, 0},
                          {false, 2, 7, 4, 0},
                          {false, 4, 5, 6, 0},
                          {false, 5, 0, 9, 1},
                          {false, 6, 1, 9, 2},
                          {false, 7, 2, 9, 3},
                          {false, 8, 3, 9, 4},
                          {false, 9, 5, 9, 5},
                          {false, 10, 8, 8, 0},
                          {false, 0, 8, 8, 0},
                          {true, 2, 8, 8, 0},
                          {true, 6, 1, 9, 2}}) {
        Game.MoveMode = c.MoveMode;
        Game.Cursor = c.Cursor;
        // No case finds its block or button at (8,8), so this value shows whether the focus was
        // kept.
        Game.FocusCol = Game.FocusRow = 8;
        EXPECT_EQ(ResolveFocus(), c.Button) << "cursor " << c.Cursor;
        EXPECT_EQ(Game.FocusCol, c.Col) << "cursor " << c.Cursor;
        EXPECT_EQ(Game.FocusRow, c.Row) << "cursor " << c.Cursor;
    }
}

struct TargetCase {
    const char* Name;
    const char* Level;
    int32_t Col, Row, Offset;
    int32_t ResolvedOffset, FocusCol;
    // The columns passed on the way, from the one next to the block to the target.
    std::vector<int32_t> Marked;
};

class MoveTargetTest : public EngineTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(MoveTargetTest, WalksToTheReachableTarget) {
    const TargetCase& c = GetParam();
    SetBoard(c.Level);
    Game.MoveMode = true;
    Game.SelectedCol = c.Col;
    Game.SelectedRow = c.Row;
    Game.MoveOffset = c.Offset;
    // Set by the test itself, so the check of the row below shows only that it is kept.
    Game.FocusRow = c.Row;
    MoveTarget target = ResolveMoveTarget();
    EXPECT_EQ(Game.MoveOffset, c.ResolvedOffset);
    EXPECT_EQ(Game.FocusCol, c.FocusCol);
    EXPECT_EQ(Game.FocusRow, c.Row);
    EXPECT_EQ(target.Direction, c.ResolvedOffset > 0 ? 1 : c.ResolvedOffset < 0 ? -1 : 0);
    // Only the first Count entries of Cols are meaningful.
    EXPECT_EQ(std::vector<int32_t>(target.Cols.begin(), target.Cols.begin() + target.Count),
              c.Marked);
}

// The block in column 3 has two free cells to its left and four to its right, which gives a reach
// from -2 to 4.
constexpr const char* OPEN_ROW = "9/9/9/9/1##a####1/9/9/9/9";
constexpr const char* NEIGHBOUR_RIGHT = "9/9/9/9/1##ab###1/9/9/9/9";

// A hole in the floor ends the reach, as the block would drop there: from column 1 with offset 5
// and a hole under column 3, the offset becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveTargetTest,
    ::testing::Values(
        TargetCase{"Stay", OPEN_ROW, 3, 4, 0, 0, 3, {}},
        TargetCase{"Right", OPEN_ROW, 3, 4, 2, 2, 5, {4, 5}},
        TargetCase{"RightToTheWall", OPEN_ROW, 3, 4, 4, 4, 7, {4, 5, 6, 7}},
        TargetCase{"BeyondTheReachClamps", OPEN_ROW, 3, 4, 5, 4, 7, {4, 5, 6, 7}},
        TargetCase{"Left", OPEN_ROW, 3, 4, -2, -2, 1, {2, 1}},
        TargetCase{"LeftBeyondTheReach", OPEN_ROW, 3, 4, -3, -2, 1, {2, 1}},
        TargetCase{"WallOnTheLeft", "9/9/9/9/2a#####1/9/9/9/9", 2, 4, -1, 0, 2, {}},
        TargetCase{"TwoLeftReachable", NEIGHBOUR_RIGHT, 3, 4, -2, -2, 1, {2, 1}},
        TargetCase{"RightNeighbourTaken", NEIGHBOUR_RIGHT, 3, 4, 1, 0, 3, {}},
        TargetCase{"RightOverAHole", "9/9/9/9/1a######1/3#5/9/9/9", 1, 4, 5, 2, 3, {2, 3}},
        TargetCase{"LeftOverAHole", "9/9/9/9/1######a1/5#3/9/9/9", 7, 4, -5, -2, 5, {6, 5}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FocusTest, AimedMoveOverAHoleDropsTheBlockThere) {
    SetBoard("9/9/9/9/1a######1/3#5/9/9/9");
    Game.MoveMode = true;
    Game.SelectedCol = 1;
    Game.SelectedRow = 4;
    Game.MoveOffset = 5;
    ResolveMoveTarget();
    // The aim was cut from 5 to 2, so FocusCol is 3 and the block slides two steps before it falls
    // to (3,5).
    SlideBlock(1, 4, STEP_RIGHT, Game.FocusCol - 1);
    EXPECT_EQ(CellAt(3, 5), 1);
    EXPECT_EQ(Game.BlockCount, 1);
}

}  // namespace
