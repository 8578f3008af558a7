/*
 * Plays moves and level commands on the engine's shared Game state and checks what undo, redo,
 * restart and level changes leave behind. A move is given as column, row, whether it goes right,
 * and number of steps; making one adds to the history that undo walks back and redo walks forward
 * again. Levels are counted from 0 and come from LevelTable, which the redo tests swap for boards
 * of their own. Clearing a board or advancing a level also reaches the registry store, so some
 * tests read it back or block it on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/progress.h"
#include "engine/progression.h"
#include "engine/redraw.h"
#include "platform/registry.h"
#include "tests/engine/engine_fixture.h"

namespace {

using ProgressionTest = EngineTest;

// Counts from the level's text and not from Game.BlockCount, so it can serve as an independent
// expected value.
int32_t BlocksOfLevel(int index) { return CountBlocks(BoardOf(LevelTable[index])); }

TEST_F(ProgressionTest, UndoTakesMovesBackToTheLoadedBoard) {
    LoadLevel(1);
    Board loaded = Game.Board;
    MakeMove({1, 7, true, 1});
    MakeMove({2, 7, true, 2});
    EXPECT_EQ(Game.UndoDepth, 2);
    UndoMove();
    // The first undo takes back the second move alone, so the block is again where the first move
    // had put it.
    EXPECT_EQ(CellAt(2, 7), 2);
    UndoMove();
    EXPECT_EQ(Game.Board, loaded);
    EXPECT_EQ(Game.BlockCount, 3);
    EXPECT_EQ(Game.UndoDepth, 0);
    // The cursor counts through the blocks first and the buttons after them: with 3 blocks on the
    // board, an undo leaves it on 3 + 2 = 5.
    EXPECT_EQ(Game.Cursor, 3 + 2);

    // With the history empty, an undo changes neither board nor cursor but still asks for one
    // redraw.
    Game.Cursor = 1;
    int redraws = RedrawCount();
    UndoMove();
    EXPECT_EQ(Game.Board, loaded);
    EXPECT_EQ(Game.Cursor, 1);
    EXPECT_EQ(RedrawCount(), redraws + 1);
}

// The second move erases two of the three blocks. Undo has to bring back the count along with the
// board, as the cursor's place is worked out from it: 3 + 2 = 5. Undo also leaves move mode on,
// unlike redo.
TEST_F(ProgressionTest, UndoRestoresTheBlockCountOfAnErasure) {
    LoadLevel(1);
    MakeMove({6, 7, false, 1});
    MakeMove({7, 5, false, 3});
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
    // Shuttles one block between columns 1 and 2: even passes go right from 1, odd ones go left
    // from 2. Ten moves therefore fit on the board without clearing anything.
    for (int move = 0; move < 10; ++move) MakeMove({move % 2 ? 2 : 1, 7, move % 2 == 0, 1});
    EXPECT_EQ(Game.UndoDepth, 10);
    RestartLevel();
    EXPECT_EQ(Game.UndoDepth, 0);
    Board restarted = Game.Board;
    // An undo after the restart must find nothing, or it would bring back a board from the dropped
    // attempt.
    UndoMove();
    EXPECT_EQ(Game.Board, restarted);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[1]));
}

// The history stops growing at a depth of 1999. Moves past that are still made on the board, but
// the steps they would need for undo are lost.
TEST_F(ProgressionTest, PastTheDepthLimitTheLastSlotIsOverwritten) {
    // The block cycles through columns 1 to 4, so the boards before moves
    // 1999, 2000 and 2001 all differ.
    SetBoard("9/9/9/9/9/9/9/1a###4/9");
    // Gives the block's column, or -1 when it is in none of the four, which would then make the
    // move below fail visibly.
    auto column = [] {
        for (int col = 1; col <= 4; ++col)
            if (CellAt(col, 7) == 1) return col;
        return -1;
    };
    for (int move = 1; move <= 2001; ++move) {
        int col = column();
        // Column 4 is the end of the corridor, so the block goes back 3 steps from there to column
        // 1. MakeMove returns true when the board is cleared, which a lone block never brings
        // about.
        ASSERT_FALSE(col == 4 ? MakeMove({4, 7, false, 3}) : MakeMove({col, 7, true, 1}));
    }
    EXPECT_EQ(Game.UndoDepth, 1999);
    // Before move m the block is in column 1 + (m - 1) % 4. After move 2001 that gives column 2,
    // and before move 1999 it gives column 3. One undo thus goes back over three moves at once:
    // 2001, 2000 and 1999.
    EXPECT_EQ(column(), 2);
    UndoMove();
    EXPECT_EQ(Game.UndoDepth, 1998);
    EXPECT_EQ(column(), 3);  // before move 1999
}

// Redo has to fit the board that undo restored. That board is the one before move 1999, so the
// move to repeat is 1999, from column 3 to 4, and not the last one played, which went from column
// 1 to 2.
TEST_F(ProgressionTest, PastTheDepthLimitRedoMakesTheMoveTheUndoWentBackOver) {
    SetBoard("9/9/9/9/9/9/9/1a###4/9");
    for (int move = 1; move <= 2001; ++move) {
        int col = 1;
        while (CellAt(col, 7) != 1) ++col;
        col == 4 ? MakeMove({4, 7, false, 3}) : MakeMove({col, 7, true, 1});
    }
    UndoMove();
    EXPECT_EQ(Game.MoveCount, 1998);
    EXPECT_EQ(Game.RedoCount, 1);
    RedoMove();
    EXPECT_EQ(CellAt(4, 7), 1);  // after move 1999
    EXPECT_EQ(Game.UndoDepth, 1999);
    EXPECT_EQ(Game.MoveCount, 1999);
    EXPECT_EQ(Game.RedoCount, 0);
}

// Redo against a table: every level of the table is one corridor with block
// a at its left end and block b at its right, so a line of moves (a steps
// right, b steps left) names the board it leaves.
constexpr const char* CORRIDOR = "9/9/9/9/9/9/9/1a#####b1/9";

// One line of key presses and the state it must end in. The expected board, depth, move count and
// history directions are worked out from Line, so a case needs no board of its own.
struct RedoCase {
    const char* Name;
    const char* Keys;  // a, b: a move; U undo, Y redo, R restart, N next level, P previous
    const char* Line;  // the moves the board is left after, in order
    int32_t Redo;      // moves left to redo
};

// Swaps the global level table for identical corridors, so a level change shows in the history and
// not in the layout.
class RedoTest : public EngineTest, public ::testing::WithParamInterface<RedoCase> {
protected:
    // The array must be filled and LevelTable pointed at it before PlayAt loads a board. Starting
    // on level 1 with level 2 the highest reached leaves room for one step forward and one back; a
    // second step forward is refused.
    RedoTest() {
        Saved = LevelTable;
        Corridors.fill(CORRIDOR);
        LevelTable = Corridors.data();
        PlayAt(1, 2);
    }
    // LevelTable would otherwise go on pointing into this object after it is gone.
    ~RedoTest() override { LevelTable = Saved; }

    static int ColumnOf(int32_t colour) {
        for (int col = 0; col < BOARD_SIDE; ++col)
            if (CellAt(col, 7) == colour) return col;
        return -1;
    }

    const char* const* Saved;
    std::array<const char*, LEVEL_COUNT> Corridors;
};

TEST_P(RedoTest, MakesUndoneMovesAgainUntilANewMoveOrLevel) {
    for (const char* key = GetParam().Keys; *key; ++key) {
        switch (*key) {
        // Each move starts from where the block is now, so the same letter can be repeated and
        // works after undo and redo.
        case 'a': MakeMove({ColumnOf(1), 7, true, 1}); break;
        case 'b': MakeMove({ColumnOf(2), 7, false, 1}); break;
        case 'U': UndoMove(); break;
        case 'Y': RedoMove(); break;
        case 'R': RestartLevel(); break;
        case 'N': NextLevel(); break;
        case 'P': PreviousLevel(); break;
        }
    }
    std::string line = GetParam().Line;
    int32_t length = static_cast<int32_t>(line.size());
    // Block a starts in column 1 and gains a column per a; block b starts in 7 and loses one per
    // b. For "abbUUUY" the line left is "a": a is in column 2, b is back in 7, the depth is 1 and
    // two moves wait for redo.
    EXPECT_EQ(ColumnOf(1), 1 + std::count(line.begin(), line.end(), 'a'));
    EXPECT_EQ(ColumnOf(2), 7 - std::count(line.begin(), line.end(), 'b'));
    EXPECT_EQ(Game.UndoDepth, length);
    EXPECT_EQ(Game.MoveCount, length);
    EXPECT_EQ(Game.RedoCount, GetParam().Redo);
    // Checks the history itself, so that a redone move is recorded again in its own slot with its
    // direction.
    for (int32_t slot = 0; slot < length; ++slot)
        EXPECT_EQ(History.Moves[slot].Right, line[slot] == 'a') << "move " << slot + 1;
}

INSTANTIATE_TEST_SUITE_P(Sequences, RedoTest,
                         ::testing::Values(RedoCase{"NothingToRedo", "Y", "", 0},
                                           RedoCase{"AllBackInOrder", "abUUYY", "ab", 0},
                                           RedoCase{"PartWayBack", "abbUUUY", "a", 2},
                                           RedoCase{"MoreRedoesThanUndoes", "aUYYY", "a", 0},
                                           RedoCase{"UndoPastTheStart", "abUUUY", "a", 1},
                                           RedoCase{"UndoRedoUndo", "abUYU", "a", 1},
                                           RedoCase{"NewMoveEmptiesTheList", "abUUbY", "b", 0},
                                           RedoCase{"RestartEmptiesTheList", "abUURY", "", 0},
                                           RedoCase{"NextLevelEmptiesTheList", "aUNY", "", 0},
                                           RedoCase{"PreviousLevelEmptiesTheList", "aUPY", "", 0},
                                           RedoCase{"RefusedNextKeepsTheList", "aUNNY", "", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgressionTest, RedoSlidesTheBlockAnimatedAndEndsMoveMode) {
    // Static so that the hook can use it without a capture, and set to 0 separately because a
    // static keeps its value if the test is repeated in one process.
    static int slideFrames;
    slideFrames = 0;
    // Counts the redraws made while a block slides right, then ends the slide, fall and erase
    // phases itself by clearing their flags.
    SetRedrawHook([] {
        slideFrames += Game.SlideRightRunning;
        Game.SlideRightRunning = Game.FallRunning = Game.EraseRunning = false;
    });
    LoadLevel(1);
    MakeMove({1, 7, true, 2});
    Board after = Game.Board;
    UndoMove();
    // Drops the frames counted for the first move, leaving those of the redo: a slide of 2 steps
    // gives 2 frames.
    slideFrames = 0;
    Game.MoveMode = true;
    RedoMove();
    EXPECT_EQ(slideFrames, 2);
    EXPECT_EQ(Game.Board, after);
    EXPECT_FALSE(Game.MoveMode);
}

TEST_F(ProgressionTest, AClearedBoardKeepsTheLinesLengthAsTheBestWhenItIsBetter) {
    // Level 2 is cleared by (1,7) right 3, then (7,5) left 2; the first move
    // may go by way of (2,7), and a move undone does not count.
    auto solve = [](bool detour, bool wasted) {
        PlayAt(1, 1);
        if (wasted) {
            MakeMove({1, 7, true, 1});
            UndoMove();
        }
        if (detour) {
            MakeMove({1, 7, true, 1});
            MakeMove({2, 7, true, 2});
        } else {
            MakeMove({1, 7, true, 3});
        }
        return MakeMove({7, 5, false, 2});
    };
    ASSERT_TRUE(solve(true, false));
    EXPECT_EQ(Game.BestMoves[1], 3);
    ASSERT_TRUE(solve(false, true));
    EXPECT_EQ(Game.BestMoves[1], 2);
    // Three moves again, but the best is already 2 and stays there.
    ASSERT_TRUE(solve(true, true));
    EXPECT_EQ(Game.BestMoves[1], 2);
    // Wiping memory before loading proves that the 2 came from the store.
    Game.BestMoves.fill(0);
    LoadBestMoves();
    EXPECT_EQ(Game.BestMoves[1], 2);
    EXPECT_EQ(Game.BestMoves[0], 0);
    EXPECT_TRUE(Recorder.Messages.empty());
}

// One level command with its starting point and outcome. From is the level played and Highest the
// furthest one reached, which limits how far NextLevel may go.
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
    // None of these commands moves the highest level; stepping is limited by it but does not raise
    // it.
    EXPECT_EQ(Game.HighestLevel, c.Highest);
    EXPECT_EQ(Game.Board, c.To == c.From ? before : BoardOf(LevelTable[c.To]));
    EXPECT_EQ(Game.Cursor, c.To == c.From ? 2 : BlocksOfLevel(c.To) + c.ButtonRank);
    EXPECT_EQ(RedrawCount(), c.Redraws);
    ASSERT_EQ(Recorder.Messages.size(), c.Refusal ? 1u : 0u);
    if (c.Refusal) ExpectNotice(Recorder.Messages[0], c.Refusal);
}

// The two ends behave differently: going back from level 0 does nothing visible beyond one redraw,
// while going forward from the highest level shows a notice and redraws nothing.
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
    // An all-wall board differs from the level's own, so the comparison further down passes only
    // if the level was really loaded again.
    Game.Board.fill(CELL_WALL);
    AdvanceLevel();
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    ExpectNotice(Recorder.Messages[0],
                 "Congratulation! You have completed the 64 levels of Zolt. Visit "
                 "www.quarndle.example for more level packs.");
    // Levels run from 0 to 63, so after the last one both numbers stay where they are and do not
    // run past the table.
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
    // Makes registry.reg a plain file where the store path needs a folder, so the save is bound to
    // fail and open its box.
    std::FILE* blocker = std::fopen((Folder + "/registry.reg").c_str(), "w");
    std::fclose(blocker);
    bool boardUnchanged = false;
    Recorder.WhileOpen = [&](const MessageBoxCall&) {
        // Looks at the game while the box is up: the highest level is already 1, but the old board
        // is still there. Saving therefore comes after the count is raised and before the new
        // level is loaded.
        boardUnchanged = Game.Board == solvedBoard && Game.HighestLevel == 1;
    };
    AdvanceLevel();
    ASSERT_EQ(Recorder.Messages.size(), 1u);
    EXPECT_EQ(Recorder.Messages[0].Text, "Cannot read values from registry!");
    EXPECT_TRUE(boardUnchanged);
    // A failed save is reported but does not hold the player back.
    EXPECT_EQ(Game.CurrentLevel, 1);
    EXPECT_EQ(Game.Board, BoardOf(LevelTable[1]));
}

}  // namespace
