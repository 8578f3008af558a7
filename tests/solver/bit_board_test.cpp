/*
 * Plays random boards through the engine's own rules and through the solver's bit form, and
 * requires the same answers. RoomOf and PositionOf split a board and BoardOf joins the two parts
 * again, which is how a bit result is compared with an engine one.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/level_format.h"
#include "engine/rules.h"
#include "solver/bit_board.h"
#include "solver/solver.h"
#include "tests/engine/random_board.h"

namespace {

// Every move PlayerMoves finds through the engine (ResolveMoveTarget's reach,
// SlideBlock's columns, SettleBoard after each), GenerateMoves finds alike.
TEST(BitBoardMirrors, ResolveMoveTargetSlideBlockAndSettleBoardOnRandomBoards) {
    std::mt19937 random(20240518);
    std::vector<Successor> engine;
    std::vector<BitSuccessor> fast;
    int64_t moves = 0;
    for (int n = 0; n < 20000; ++n) {
        ::Board board = RandomBoard(&random);
        Room room = RoomOf(board);
        Position position = PositionOf(board);
        // The round trip is checked first because the comparison of boards after a move relies on
        // BoardOf.
        ASSERT_EQ(BoardOf(room, position), board);
        PlayerMoves(board, &engine);
        GenerateMoves(room, position, &fast);
        ASSERT_EQ(fast.size(), engine.size()) << n;
        // Matching is by index, so both lists must have the same order, not just the same moves.
        for (size_t i = 0; i < fast.size(); ++i) {
            const SolveMove &a = fast[i].Move, &b = engine[i].Move;
            ASSERT_EQ(std::tie(a.Col, a.Row, a.Right, a.Columns),
                      std::tie(b.Col, b.Row, b.Right, b.Columns))
                << n << " move " << i;
            ASSERT_EQ(BoardOf(room, fast[i].After), engine[i].After) << n << " move " << i;
        }
        moves += int64_t(fast.size());
    }
    EXPECT_GT(moves, 150000);
}

TEST(BitBoardMirrors, LoneColoursOnRandomBoards) {
    std::mt19937 random(20240520);
    int lone = 0;
    for (int n = 0; n < 20000; ++n) {
        ::Board board = RandomBoard(&random);
        ASSERT_EQ(HasLoneBlock(PositionOf(board)), LoneColours(board) != 0) << EncodeLevel(board);
        lone += LoneColours(board) != 0;
    }
    // Between a tenth and nine tenths of the boards, so that both answers are exercised.
    EXPECT_GT(lone, 2000);
    EXPECT_LT(lone, 18000);
}

}  // namespace
