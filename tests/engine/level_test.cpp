/*
 * Checks the path from a level string to a running game: the reader that fills the board,
 * LoadLevel, which resets the play state around it, and StartGame, which picks the level from the
 * stored progress. The reader is run on a board between guard cells, so stray writes show. The
 * other tests dirty the global game or the store first and then look at what was reset, what was
 * kept and what was written.
 */
#include <gtest/gtest.h>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/progression.h"
#include "engine/redraw.h"
#include "tests/engine/engine_fixture.h"

namespace {

using LevelTest = EngineTest;

constexpr int32_t W = CELL_WALL;

// The board inside guard cells, so that a write past either end shows.
struct GuardedBoard {
    // All three members are arrays of the same element type, so a write just outside Cells changes
    // a -7 here or in After.
    std::array<int32_t, 16> Before;
    Board Cells;
    std::array<int32_t, 16> After;
};

struct ReadCase {
    const char* Text;
    int32_t Fill;                     // what the board held before
    std::vector<int32_t> FirstCells;  // expected cells from (0,0) on
    std::vector<int32_t> SecondRow;   // expected cells from (0,1) on
};

class LevelReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LevelReaderTest, WritesNamedCellsOnly) {
    const ReadCase& c = GetParam();
    GuardedBoard board;
    board.Before.fill(-7);
    board.After.fill(-7);
    board.Cells.fill(c.Fill);
    ReadLevelString(c.Text, &board.Cells);

    for (size_t i = 0; i < BOARD_CELLS; ++i) {
        int32_t expected = c.Fill;
        if (i < c.FirstCells.size()) expected = c.FirstCells[i];
        // Wraps round to a huge number for the first nine cells, so the next line also asks
        // whether i has reached the second row.
        size_t second = i - BOARD_SIDE;
        if (i >= BOARD_SIDE && second < c.SecondRow.size()) expected = c.SecondRow[second];
        EXPECT_EQ(board.Cells[i], expected) << "cell " << i % 9 << "," << i / 9;
    }
    for (int32_t guard : board.Before) EXPECT_EQ(guard, -7);
    for (int32_t guard : board.After) EXPECT_EQ(guard, -7);
}

// In 5a9b/c the five walls and the a fill columns 0 to 5, the 9 is cut to the three cells left, b
// is dropped and c opens the next row. In the case with blanks and capitals, b lands in column 1
// and # in column 2, since nothing between them moves the column.
INSTANTIATE_TEST_SUITE_P(Cases, LevelReaderTest,
                         ::testing::Values(
                             // Walls, empties and all eight colours.
                             ReadCase{"2#abcdef/gh", 5, {W, W, 0, 1, 2, 3, 4, 5, 6}, {7, 8}},
                             // "0", blanks, capitals and other characters neither write nor move.
                             ReadCase{"a0 AHxb\t#", 5, {1, 2, 0, 5}, {}},
                             // A short row leaves the rest of it as it was.
                             ReadCase{"ab/c", 6, {1, 2, 6}, {3, 6}},
                             // Beyond the 9th cell of a row nothing is written, not even the
                             // next row; a wall run is cut at the edge.
                             ReadCase{"5a9b/c", 6, {W, W, W, W, W, 1, W, W, W}, {3, 6}},
                             ReadCase{"#########aaaa", 6, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {6}}));

// The tenth row is all blocks and would land right behind the board, where the guards stand. The
// fill of 4 shows that all nine wall rows were really written.
TEST(LevelReader, DropsRowsBeyondTheNinth) {
    GuardedBoard board;
    board.Before.fill(-7);
    board.After.fill(-7);
    board.Cells.fill(4);
    ReadLevelString("9/9/9/9/9/9/9/9/9/aaaaaaaaa/9", &board.Cells);
    for (int32_t cell : board.Cells) EXPECT_EQ(cell, W);
    for (int32_t guard : board.After) EXPECT_EQ(guard, -7);
}

struct OpeningLevel {
    int Index;
    int32_t Blocks;
    int32_t FocusCol, FocusRow;
};

TEST_F(LevelTest, OpeningLevelsLoadWithCountAndFocus) {
    for (OpeningLevel level : {OpeningLevel{0, 2, 2, 1}, {1, 3, 7, 5}, {2, 4, 2, 4}}) {
        // Cursor and move mode are set to values that loading has to reset.
        Game.Cursor = 7;
        Game.MoveMode = true;
        LoadLevel(level.Index);
        EXPECT_EQ(Game.BlockCount, level.Blocks) << level.Index;
        EXPECT_EQ(Game.Cursor, 1);
        EXPECT_EQ(Game.FocusCol, level.FocusCol);
        EXPECT_EQ(Game.FocusRow, level.FocusRow);
        EXPECT_FALSE(Game.MoveMode);
    }
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[2]));
}

// Each level is loaded over two different boards. A cell that the level leaves unwritten would
// hold 3 the first time and 0 the second.
TEST_F(LevelTest, EveryLevelLoadsTheSameWhateverTheBoardHeld) {
    // With the highest level already at the end of the table, no load in the loop counts as new
    // progress.
    Game.HighestLevel = LEVEL_COUNT - 1;
    for (int index = 0; index < LEVEL_COUNT; ++index) {
        Game.Board.fill(3);
        LoadLevel(index);
        Board first = Game.Board;
        Game.Board.fill(0);
        LoadLevel(index);
        EXPECT_EQ(Game.Board, first) << "level " << index;
        EXPECT_EQ(Game.BlockCount, CountBlocks(first));
    }
}

// Undo belongs to the old level and has to go. The selection, the aim and the animation record are
// left standing, so code that uses them after a load can't expect them cleared.
TEST_F(LevelTest, LoadingResetsUndoButLeavesAnimationAndSelection) {
    Game.UndoDepth = 12;
    Game.SelectedCol = 3;
    Game.MoveOffset = -2;
    Game.AnimOffset = 9;
    LoadLevel(1);
    EXPECT_EQ(Game.UndoDepth, 0);
    EXPECT_EQ(Game.SelectedCol, 3);
    EXPECT_EQ(Game.MoveOffset, -2);
    EXPECT_EQ(Game.AnimOffset, 9);
}

TEST_F(LevelTest, NewHighestLevelIsStoredAtOnceAndOnlyThen) {
    Game.HighestLevel = 2;
    LoadLevel(3);
    EXPECT_EQ(Game.HighestLevel, 3);
    // The level is stored as a 32-bit number with its lowest byte first.
    EXPECT_EQ(StoredBytes(), (std::vector<BYTE>{3, 0, 0, 0}));

    // Plants a value that loading would never write here. If loading level 3 again or going back
    // to 0 stored anything, the 42 would be gone.
    StoreRaw(REG_BINARY, {42, 0, 0, 0});
    LoadLevel(3);
    LoadLevel(0);
    EXPECT_EQ(Game.HighestLevel, 3);
    EXPECT_EQ(StoredBytes(), (std::vector<BYTE>{42, 0, 0, 0}));
    EXPECT_TRUE(Recorder.Messages.empty());
}

// With no level to read, the board, the undo depth and the highest level stay as they are. The
// blocks are still counted and the focus is still placed, from whatever the board holds: the three
// blocks of level 1 plus the added one make 4.
TEST_F(LevelTest, IndexPastTheTableReadsNothing) {
    LoadLevel(1);
    Board before = Game.Board;
    Game.UndoDepth = 4;
    Game.FocusCol = 7;
    Game.FocusRow = 5;
    Game.Board[BOARD_SIDE + 1] = 3;  // one more block, counted afresh
    before[BOARD_SIDE + 1] = 3;
    LoadLevel(LEVEL_COUNT);
    EXPECT_EQ(Game.Board, before);
    EXPECT_EQ(Game.BlockCount, 4);
    EXPECT_EQ(Game.UndoDepth, 4);
    EXPECT_EQ(Game.HighestLevel, 1);
    EXPECT_EQ(Game.FocusCol, 1);  // the first block, now the added one
    EXPECT_EQ(Game.FocusRow, 1);
}

struct StartCase {
    std::vector<BYTE> Stored;  // empty: nothing stored
    int32_t Level;             // the highest reached
    int32_t Asked = -1;        // the level a host asks to start on
    int32_t Current = -1;      // where play starts; -1: at Level
};

class StartGameTest : public EngineTest, public ::testing::WithParamInterface<StartCase> {};

int Composes = 0;
void CountCompose() { ++Composes; }

TEST_P(StartGameTest, ResumesAtTheStoredLevelOrAReachedOneAskedAndStoresNothing) {
    const StartCase& c = GetParam();
    if (!c.Stored.empty()) StoreRaw(REG_BINARY, c.Stored);
    // The counter is shared by all cases, so it starts again at 0 for each.
    Composes = 0;
    SetComposeHook(CountCompose);
    StartGame(c.Asked);
    // The fixture's destructor doesn't remove this hook, so the test does it.
    SetComposeHook(nullptr);

    int32_t current = c.Current < 0 ? c.Level : c.Current;
    EXPECT_EQ(Game.HighestLevel, c.Level);
    EXPECT_EQ(Game.CurrentLevel, current);
    EXPECT_EQ(Game.Cursor, 1);
    // An index past the table loads no level, which leaves the fresh board without blocks.
    EXPECT_EQ(Game.BlockCount,
              current < LEVEL_COUNT ? CountBlocks(BoardOf(LevelTable[current])) : 0);
    // Holds for the cases without a stored value too, as StoredBytes then returns an empty vector.
    EXPECT_EQ(StoredBytes(), c.Stored);
    EXPECT_EQ(Composes, 1);
    EXPECT_EQ(RedrawCount(), 0);
    EXPECT_TRUE(Recorder.Messages.empty());
}

// The bytes FB FF FF FF read as -5, and a negative index starts the game at level 0. An index of
// 70 is beyond the table but is kept as it is.
INSTANTIATE_TEST_SUITE_P(Stored, StartGameTest,
                         ::testing::Values(StartCase{{}, 0}, StartCase{{0xFB, 0xFF, 0xFF, 0xFF}, 0},
                                           StartCase{{5, 0, 0, 0}, 5},
                                           StartCase{{70, 0, 0, 0}, 70}));
// A level asked for: one reached already, never one beyond, none past the table.
INSTANTIATE_TEST_SUITE_P(Asked, StartGameTest,
                         ::testing::Values(StartCase{{5, 0, 0, 0}, 5, 2, 2},
                                           StartCase{{5, 0, 0, 0}, 5, 0, 0},
                                           StartCase{{5, 0, 0, 0}, 5, 5, 5},
                                           StartCase{{5, 0, 0, 0}, 5, 6}, StartCase{{}, 0, 3},
                                           StartCase{{70, 0, 0, 0}, 70, 66}));

TEST_F(LevelTest, StoredIndexPastTheTableStepsBackToTheLastLevel) {
    StoreRaw(REG_BINARY, {70, 0, 0, 0});
    StartGame();
    // Six steps lead from 70 to 64, still one past the table, so the board stays empty. The
    // seventh reaches 63, the first index with a level behind it, while the highest level remains
    // 70.
    for (int step = 0; step < 6; ++step) PreviousLevel();
    EXPECT_EQ(Game.CurrentLevel, 64);
    EXPECT_EQ(Game.BlockCount, 0);
    PreviousLevel();
    EXPECT_EQ(Game.CurrentLevel, 63);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[63]));
    EXPECT_EQ(Game.HighestLevel, 70);
}

}  // namespace
