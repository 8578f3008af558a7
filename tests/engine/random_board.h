#pragma once
// Walled boards with random inner cells for the rules' property tests: some
// settled by the engine first, some left with blocks in the air, so that
// every kind of slide and fall comes up.

#include <random>

#include "engine/gamestate.h"
#include "engine/moves.h"

// Overwrites Game's board.
inline ::Board RandomBoard(std::mt19937* random) {
    const uint32_t wallShare = (*random)() % 4 * 10;        // in percent
    const uint32_t blockShare = 20 + (*random)() % 5 * 15;  // of the cells left
    const uint32_t colours = 1 + (*random)() % COLOUR_COUNT;
    ::Board board;
    board.fill(CELL_WALL);
    for (int row = 1; row < BOARD_SIDE - 1; ++row) {
        for (int col = 1; col < BOARD_SIDE - 1; ++col) {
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
