// The rules' questions held to what play does with a board.

#include <gtest/gtest.h>

#include <random>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/moves.h"
#include "engine/rules.h"
#include "tests/engine/random_board.h"

namespace {

TEST(Rules, ABoardIsSettledExactlyWhenSettlingChangesNothing) {
    std::mt19937 random(20240519);
    int settled = 0;
    for (int n = 0; n < 5000; ++n) {
        ::Board board = RandomBoard(&random);
        Game.Board = board;
        Game.BlockCount = CountBlocks(board);
        SettleBoard();
        ASSERT_EQ(IsSettled(board), Game.Board == board) << EncodeLevel(board);
        ASSERT_TRUE(IsSettled(Game.Board)) << EncodeLevel(board);
        settled += IsSettled(board);
    }
    // Both kinds come up often.
    EXPECT_GT(settled, 1000);
    EXPECT_LT(settled, 4000);
}

TEST(Rules, FallsAndMatchesAtTheBoardsEdges) {
    ::Board board{};
    board[BOARD_CELLS - 1] = 1;  // bottom row, last column: nothing below, nothing after
    board[BOARD_CELLS - BOARD_SIDE] = 2;
    board[BOARD_CELLS - BOARD_SIDE + 1] = 2;  // bottom row, a pair
    board[BOARD_SIDE - 1] = 3;                // top row, last column, over an empty cell
    board[BOARD_SIDE] = 3;                    // the next row's first cell: not its neighbour
    EXPECT_FALSE(Falls(board, BOARD_CELLS - 1));
    EXPECT_FALSE(Matches(board, BOARD_CELLS - 1));
    EXPECT_TRUE(Matches(board, BOARD_CELLS - BOARD_SIDE));
    EXPECT_TRUE(Falls(board, BOARD_SIDE - 1));
    EXPECT_FALSE(Matches(board, BOARD_SIDE - 1));
    EXPECT_FALSE(Falls(board, 0));  // an empty cell neither falls nor matches
    EXPECT_EQ(LoneColours(board), 1u << 1);
}

}  // namespace
