#include "engine/levels.h"

namespace {

// The code a level character writes, or -1 for '/' and skipped characters.
int32_t CellCode(char c) {
    if (c == '#') return CELL_EMPTY;
    if (c >= 'a' && c <= 'h') return c - 'a' + 1;
    return -1;
}

}  // namespace

void ReadLevelString(const char* text, Board& board) {
    int row = 0;
    int col = 0;  // both stop counting once past the board
    for (const char* p = text; *p; ++p) {
        if (*p == '/') {
            row += row < BOARD_SIDE;
            col = 0;
            continue;
        }
        bool wall = *p >= '1' && *p <= '9';
        int32_t code = wall ? CELL_WALL : CellCode(*p);
        if (code < 0) continue;
        for (int n = wall ? *p - '0' : 1; n > 0 && col < BOARD_SIDE; --n, ++col)
            if (row < BOARD_SIDE) board[row * BOARD_SIDE + col] = code;
    }
}
