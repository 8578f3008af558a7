#include <gtest/gtest.h>

#include <cstdio>

#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/progression.h"
#include "platform/registry.h"
#include "tests/engine/engine_fixture.h"

namespace {

using ProgressionTest = EngineTest;

// A move as the activation makes it.
bool MakeMove(int col, int row, const char* keyword, int steps) {
    PushUndo();
    bool solved = SlideBlock(col, row, keyword, steps);
    if (!solved) CommitUndo();
    return solved;
}

int32_t BlocksOfLevel(int index) { return CountBlocks(BoardOf(LevelTable[index])); }

TEST_F(ProgressionTest, UndoTakesMovesBackToTheLoadedBoard) {
    LoadLevel(1);
    Board loaded = Game.Board;
    MakeMove(1, 7, STEP_RIGHT, 1);
    MakeMove(2, 7, STEP_RIGHT, 2);
    EXPECT_EQ(Game.UndoDepth, 2);
    UndoMove();
    EXPECT_EQ(CellAt(2, 7), 2);
    UndoMove();
    EXPECT_EQ(Game.Board, loaded);
    EXPECT_EQ(Game.BlockCount, 3);
    EXPECT_EQ(Game.UndoDepth, 0);
    EXPECT_EQ(Game.Cursor, 3 + 2);

    Game.Cursor = 1;
    int redraws = RedrawCount();
    UndoMove();
    EXPECT_EQ(Game.Board, loaded);
    EXPECT_EQ(Game.Cursor, 1);
    EXPECT_EQ(RedrawCount(), redraws + 1);
}

TEST_F(ProgressionTest, UndoRestoresTheBlockCountOfAnErasure) {
    LoadLevel(1);
    MakeMove(6, 7, STEP_LEFT, 1);
    MakeMove(7, 5, STEP_LEFT, 3);
    EXPECT_EQ(Game.BlockCount, 1);
    Game.MoveMode = true;
    UndoMove();
    EXPECT_EQ(Game.BlockCount, 3);
    EXPECT_EQ(Game.Cursor, 5);
    EXPECT_TRUE(Game.MoveMode);
}

TEST_F(ProgressionTest, RestartDropsTheAttemptsHistory) {
    Game.CurrentLevel = 1;
    LoadLevel(1);
    for (int move = 0; move < 10; ++move)
        MakeMove(move % 2 ? 2 : 1, 7, move % 2 ? STEP_LEFT : STEP_RIGHT, 1);
    EXPECT_EQ(Game.UndoDepth, 10);
    RestartLevel();
    EXPECT_EQ(Game.UndoDepth, 0);
    Board restarted = Game.Board;
    UndoMove();
    EXPECT_EQ(Game.Board, restarted);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[1]));
}

TEST_F(ProgressionTest, PastTheDepthLimitTheLastSlotIsOverwritten) {
    // The block cycles through columns 1 to 4, so the boards before moves
    // 1999, 2000 and 2001 all differ.
    SetBoard("9/9/9/9/9/9/9/1a###4/9");
    auto column = [] {
        for (int col = 1; col <= 4; ++col)
            if (CellAt(col, 7) == 1) return col;
        return -1;
    };
    for (int move = 1; move <= 2001; ++move) {
        int col = column();
        ASSERT_FALSE(col == 4 ? MakeMove(4, 7, STEP_LEFT, 3) : MakeMove(col, 7, STEP_RIGHT, 1));
    }
    EXPECT_EQ(Game.UndoDepth, 1999);
    EXPECT_EQ(column(), 2);
    UndoMove();
    EXPECT_EQ(Game.UndoDepth, 1998);
    EXPECT_EQ(column(), 3);  // before move 1999
}

struct LevelCommand {
    const char* Name;
    void (*Command)();
    int From, Highest;
    int To;               // the level afterwards; From when the command does not apply
    int32_t ButtonRank;   // the cursor ends on BlockCount + this when a level was loaded
    const char* Refusal;  // the notice shown, if any
    int Redraws;
};

class LevelCommandTest : public EngineTest, public ::testing::WithParamInterface<LevelCommand> {};

TEST_P(LevelCommandTest, StepsWithinTheLevelsReached) {
    const LevelCommand& c = GetParam();
    PlayAt(c.From, c.Highest);
    Game.Cursor = 2;
    Board before = Game.Board;
    c.Command();
    EXPECT_EQ(Game.CurrentLevel, c.To);
    EXPECT_EQ(Game.HighestLevel, c.Highest);
    EXPECT_EQ(Game.Board, c.To == c.From ? before : BoardOf(LevelTable[c.To]));
    EXPECT_EQ(Game.Cursor, c.To == c.From ? 2 : BlocksOfLevel(c.To) + c.ButtonRank);
    EXPECT_EQ(RedrawCount(), c.Redraws);
    ASSERT_EQ(Recorder.Messages.size(), c.Refusal ? 1u : 0u);
    if (c.Refusal) ExpectNotice(Recorder.Messages[0], c.Refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LevelCommandTest,
    ::testing::Values(LevelCommand{"PreviousAtTheFirstLevel", PreviousLevel, 0, 0, 0, 0, nullptr,
                                   1},
                      LevelCommand{"Previous", PreviousLevel, 5, 5, 4, 3, nullptr, 1},
                      LevelCommand{"NextOnTheHighestLevel", NextLevel, 2, 2, 2, 0,
                                   "You need to solve this level first", 0},
                      LevelCommand{"NextBelowTheHighestLevel", NextLevel, 2, 6, 3, 4, nullptr, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgressionTest, SolvingTheLastLevelCongratulatesAndReloadsIt) {
    PlayAt(63, 63);
    Game.Board.fill(CELL_WALL);
    AdvanceLevel();
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    ExpectNotice(Recorder.Messages[0],
                 "Congratulation! You have completed the 64 levels of Zolt. Visit "
                 "www.quarndle.example for more level packs.");
    EXPECT_EQ(Game.CurrentLevel, 63);
    EXPECT_EQ(Game.HighestLevel, 63);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[63]));
    EXPECT_EQ(Game.Cursor, 1);
}

TEST_F(ProgressionTest, NewLevelIsStoredBeforeItIsRead) {
    LoadLevel(0);
    Board solvedBoard = Game.Board;
    // A store that cannot be created makes the save show its message, which
    // tells when the save happens.
    SetRegistryStorePath(Folder + "/registry.reg/inside/registry.reg");
    std::FILE* blocker = std::fopen((Folder + "/registry.reg").c_str(), "w");
    std::fclose(blocker);
    bool boardUnchanged = false;
    Recorder.WhileOpen = [&](const MessageBoxCall&) {
        boardUnchanged = Game.Board == solvedBoard && Game.HighestLevel == 1;
    };
    AdvanceLevel();
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    EXPECT_EQ(Recorder.Messages[0].Text, "Cannot read values from registry!");
    EXPECT_TRUE(boardUnchanged);
    EXPECT_EQ(Game.CurrentLevel, 1);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[1]));
}

}  // namespace
