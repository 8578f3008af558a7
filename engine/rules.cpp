/*
 * Read-only tests on a board stored row by row: the whole-board check applies the fall and match
 * tests cell by cell, stopping at the first unsettled one.
 */
#include "engine/rules.h"

namespace {

bool SameAt(const ::Board& board, int col, int row, int32_t code) {
    // The bounds test comes first, so a neighbour past a side edge is not read from the adjacent
    // row.
    return OnBoard(col, row) && board[row * BOARD_SIDE + col] == code;
}

}  // namespace

bool Falls(const ::Board& board, int index) {
    return IsBlock(board[index]) && index + BOARD_SIDE < BOARD_CELLS &&
           board[index + BOARD_SIDE] == CELL_EMPTY;
}

bool Matches(const ::Board& board, int index) {
    int32_t code = board[index];
    if (!IsBlock(code)) return false;
    int col = index % BOARD_SIDE, row = index / BOARD_SIDE;
    return SameAt(board, col, row - 1, code) || SameAt(board, col, row + 1, code) ||
           SameAt(board, col + 1, row, code) || SameAt(board, col - 1, row, code);
}

bool SettledAt(const ::Board& board, int index) {
    return !Falls(board, index) && !Matches(board, index);
}

bool IsSettled(const ::Board& board) {
    for (int i = 0; i < BOARD_CELLS; ++i)
        if (!SettledAt(board, i)) return false;
    return true;
}

uint32_t LoneColours(const ::Board& board) {
    int counts[COLOUR_COUNT + 1] = {};
    for (int32_t code : board)
        if (IsBlock(code)) ++counts[code];
    uint32_t lone = 0;
    // Colours with no blocks left are not reported; if only colour 3 has a single block, the
    // result is 8.
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (counts[colour] == 1) lone |= uint32_t(1) << colour;
    return lone;
}
