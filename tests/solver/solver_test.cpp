#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "engine/level_format.h"
#include "solver/board_set.h"
#include "solver/solver.h"
#include "tests/solver/design_targets.h"

namespace {

// Cell of the only block of a colour, as col * 10 + row.
int WhereIs(const ::Board& board, int32_t colour) {
    int i = int(std::find(board.begin(), board.end(), colour) - board.begin());
    return i % 9 * 10 + i / 9;
}

TEST(PlayerMoves, AreEveryDistanceTheTargetWalkAccepts) {
    // Row 6: wall, a at (2,6), three empty cells, b at (6,6), empty, wall.
    // The floor under row 6 has a hole at (4,7).
    ::Board board =
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/2a###b#1/4#4/9");
    std::vector<Successor> moves;
    PlayerMoves(board, &moves);

    struct Expected {
        int Col;
        bool Right;
        int Columns;
        int LandsAt;
    };
    // No room on a's left; sliding into the first column over the hole is a
    // move, and the block falls there; walking on past the hole is not.
    const Expected expected[] = {
        {2, true, 1, 36}, {2, true, 2, 47}, {6, false, 1, 56}, {6, false, 2, 47}, {6, true, 1, 76},
    };
    ASSERT_EQ(moves.size(), std::size(expected));
    for (size_t i = 0; i < moves.size(); ++i) {
        const SolveMove& m = moves[i].Move;
        EXPECT_EQ(m.Col, expected[i].Col) << i;
        EXPECT_EQ(m.Row, 6) << i;
        EXPECT_EQ(m.Right, expected[i].Right) << i;
        EXPECT_EQ(m.Columns, expected[i].Columns) << i;
        EXPECT_EQ(WhereIs(moves[i].After, board[6 * 9 + m.Col]), expected[i].LandsAt) << i;
    }
}

TEST(SolveBoard, FindsAShortestSolutionThatReplays) {
    // The opening level: the upper block has to come down a zigzag of
    // ledges, and every slide ends where it drops.
    ::Board board = ParseBoard("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9");
    SolveResult result = SolveBoard(board);
    ASSERT_EQ(result.Status, SolveStatus::Solved);
    ASSERT_EQ(result.Moves.size(), 4u);
    EXPECT_EQ(result.Moves[0].Col, 2);
    EXPECT_EQ(result.Moves[0].Row, 1);
    EXPECT_TRUE(result.Moves[0].Right);
    EXPECT_EQ(result.Moves[0].Columns, 3);
    ::Board after = ReplayMoves(board, result.Moves);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), IsBlock), 0);
}

TEST(SolveBoard, ReportsABoardThatCannotBeCleared) {
    // A wall stands between the two blocks of colour 1.
    SolveResult apart = SolveBoard(
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a##1a##1/9"));
    EXPECT_EQ(apart.Status, SolveStatus::Unsolvable);
    EXPECT_GT(apart.StatesExplored, 1);
    EXPECT_TRUE(apart.Moves.empty());
}

TEST(SolveBoard, GivesUpAtTheStateLimit) {
    ::Board board =
        ParseBoard("9/1#######1/1#######1/1#######1/1b#####c1/3###ba1/1#a###3/3####c1/9");
    SolveResult full = SolveBoard(board);
    ASSERT_EQ(full.Status, SolveStatus::Solved);
    SolveResult cut = SolveBoard(board, full.StatesExplored / 2);
    EXPECT_EQ(cut.Status, SolveStatus::GaveUp);
    EXPECT_EQ(cut.StatesExplored, full.StatesExplored / 2);
    EXPECT_TRUE(cut.Moves.empty());
}

// A long search expands its boards on several threads, another search at the
// same time on its own: both find what one board at a time finds, to the
// last board counted.
TEST(SolveBoard, FindsTheSameOnManyThreadsAsOnOne) {
    const ::Board board =
        ParseBoard("9/1######d1/1######a1/1#c####d1/1#dbd#da1/1cadbcad1/1dcbcbdb1/1badbdbc1/9");
    SolveResult results[2];
    std::thread other([&] { results[1] = SolveBoard(board); });
    results[0] = SolveBoard(board);
    other.join();
    SolveResult alone = SolveBoard(board);
    ASSERT_EQ(alone.Status, SolveStatus::Solved);
    EXPECT_EQ(alone.StatesExplored, 73184);
    EXPECT_EQ(alone.Moves.size(), 10u);
    for (const SolveResult& result : results) {
        EXPECT_EQ(result.StatesExplored, alone.StatesExplored);
        ASSERT_EQ(result.Moves.size(), alone.Moves.size());
        for (size_t i = 0; i < alone.Moves.size(); ++i) {
            EXPECT_EQ(result.Moves[i].Col, alone.Moves[i].Col);
            EXPECT_EQ(result.Moves[i].Row, alone.Moves[i].Row);
            EXPECT_EQ(result.Moves[i].Right, alone.Moves[i].Right);
            EXPECT_EQ(result.Moves[i].Columns, alone.Moves[i].Columns);
        }
    }
    ::Board after = ReplayMoves(board, alone.Moves);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), IsBlock), 0);
}

TEST(BoardSet, FindsEveryBoardAgainAfterGrowing) {
    std::vector<Position> keys;
    for (uint64_t n = 1; n <= 10000; ++n) {
        Position p;
        p.Blocks = n * 0x9E3779B97F4A7C15ULL & 0x007F7F7F7F7F7F7FULL;
        p.Colour[n % 3] = p.Blocks & (n << 7);
        keys.push_back(p);
    }
    BoardSet set(keys);
    for (uint32_t i = 0; i < keys.size(); ++i) ASSERT_EQ(set.FindOrAdd(i), -1) << i;
    keys.push_back(keys[1234]);
    EXPECT_EQ(set.FindOrAdd(uint32_t(keys.size() - 1)), 1234);
    set.Clear();
    EXPECT_EQ(set.FindOrAdd(77), -1);
    EXPECT_EQ(set.FindOrAdd(1234), -1);
    EXPECT_EQ(set.FindOrAdd(uint32_t(keys.size() - 1)), 1234);
}

}  // namespace
