#include <gtest/gtest.h>

#include <random>

#include "engine/moves.h"
#include "solver/bit_board.h"
#include "solver/solver.h"

namespace {

// A walled board with random inner cells; some settled by the engine first,
// some left with blocks in the air, so every kind of slide comes up.
::Board RandomBoard(std::mt19937* random) {
    const uint32_t wallShare = (*random)() % 4 * 10;        // in percent
    const uint32_t blockShare = 20 + (*random)() % 5 * 15;  // of the cells left
    const uint32_t colours = 1 + (*random)() % COLOUR_COUNT;
    ::Board board;
    board.fill(CELL_WALL);
    for (int row = 1; row <= INNER_SIDE; ++row) {
        for (int col = 1; col <= INNER_SIDE; ++col) {
            int32_t& cell = board[row * BOARD_SIDE + col];
            if ((*random)() % 100 < wallShare) continue;
            cell = (*random)() % 100 < blockShare ? int32_t(1 + (*random)() % colours) : CELL_EMPTY;
        }
    }
    if ((*random)() % 3) {
        Game.Board = board;
        SettleBoard();
        board = Game.Board;
    }
    return board;
}

TEST(GenerateMoves, AgreesWithTheEngineOnEveryMoveOfRandomBoards) {
    std::mt19937 random(20240518);
    std::vector<Successor> engine;
    std::vector<BitSuccessor> fast;
    int64_t moves = 0;
    for (int n = 0; n < 20000; ++n) {
        ::Board board = RandomBoard(&random);
        Room room = RoomOf(board);
        Position position = PositionOf(board);
        ASSERT_EQ(BoardOf(room, position), board);
        PlayerMoves(board, &engine);
        GenerateMoves(room, position, &fast);
        ASSERT_EQ(fast.size(), engine.size()) << n;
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

}  // namespace
