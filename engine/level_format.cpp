/*
 * Converts levels between their text form and the 81-cell board, and counts what a board holds.
 * ReadLevelToken classifies one character for both readers, so the strict and the lenient one
 * agree on its meaning. The strict path fills a scratch board and stops at the first error; only
 * when it succeeds does ParseLevelString run the lenient reader on the caller's board. EncodeLevel
 * goes the other way, from board to text.
 */
#include "engine/level_format.h"

#include "engine/levels.h"
#include "engine/rules.h"

namespace {

// One character of level text: a run of cells of one code, the end of a row,
// or a character the format does not know.
struct LevelToken {
    enum TokenKind { CELLS, ROW_END, OTHER };
    TokenKind Kind;
    int32_t Code;  // for CELLS: CELL_WALL, CELL_EMPTY or a colour
    int Count;     // for CELLS: how many cells the character names
};

LevelToken ReadLevelToken(char c) {
    // A digit names a run, so 5 gives five walls in one token; 0 falls through to OTHER.
    if (c >= '1' && c <= '9') return {LevelToken::CELLS, CELL_WALL, c - '0'};
    if (c == '#') return {LevelToken::CELLS, CELL_EMPTY, 1};
    if (c >= 'a' && c <= 'h') return {LevelToken::CELLS, c - 'a' + 1, 1};
    if (c == '/') return {LevelToken::ROW_END, 0, 0};
    return {LevelToken::OTHER, 0, 0};
}

// The result is always false, so a check can report and fail in one return statement; a null error
// drops the reason.
bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

bool CheckRow(int row, int cells, std::string* error) {
    if (cells == BOARD_SIDE) return true;
    return Fail(error, "row " + std::to_string(row) + " has " + std::to_string(cells) +
                           " cells, expected 9");
}

bool CheckBorder(const ::Board& board, std::string* error) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int col = i % BOARD_SIDE, row = i / BOARD_SIDE;
        bool border = col == 0 || row == 0 || col == BOARD_SIDE - 1 || row == BOARD_SIDE - 1;
        if (border && board[i] != CELL_WALL)
            return Fail(error, "border cell (" + std::to_string(col) + "," + std::to_string(row) +
                                   ") is not a wall");
    }
    return true;
}

// The cells of a well-formed string, or the first reason it is not one.
bool ReadCells(const char* text, ::Board* board, std::string* error) {
    int row = 0, col = 0;
    for (const char* p = text; *p; ++p) {
        LevelToken token = ReadLevelToken(*p);
        if (token.Kind == LevelToken::ROW_END) {
            if (!CheckRow(row, col, error)) return false;
            // Rows are separated, not ended, by '/', so a ninth one would open a tenth row.
            if (++row == BOARD_SIDE) return Fail(error, "more than 9 rows");
            col = 0;
            continue;
        }
        if (token.Kind == LevelToken::OTHER)
            return Fail(error, std::string("unexpected character '") + *p + "' at position " +
                                   std::to_string(p - text + 1));
        // Tested before the cells are written, which keeps the write below inside its row and, in
        // the last row, inside the board.
        if (col + token.Count > BOARD_SIDE)
            return Fail(error, "row " + std::to_string(row) + " has more than 9 cells");
        for (int i = 0; i < token.Count; ++i) (*board)[row * BOARD_SIDE + col++] = token.Code;
    }
    // The last row has no '/' after it, so its length is checked here, after the row count: the
    // text 9/9 ends with row at 1 and reports 2 rows.
    if (row < BOARD_SIDE - 1) return Fail(error, std::to_string(row + 1) + " rows, expected 9");
    return CheckRow(row, col, error);
}

}  // namespace

void ReadLevelString(const char* text, Board* board) {
    int row = 0;
    int col = 0;  // both stop counting once past the board
    for (const char* p = text; *p; ++p) {
        LevelToken token = ReadLevelToken(*p);
        if (token.Kind == LevelToken::ROW_END) {
            // Stops at 9, so further rows are read but not stored. A short row leaves its
            // remaining cells as they were on the board.
            row += row < BOARD_SIDE;
            col = 0;
        }
        if (token.Kind != LevelToken::CELLS) continue;
        for (int n = token.Count; n > 0 && col < BOARD_SIDE; --n, ++col)
            if (row < BOARD_SIDE) (*board)[row * BOARD_SIDE + col] = token.Code;
    }
}

bool ValidateLevelString(const char* text, std::string* error) {
    if (!text || !*text) return Fail(error, "empty level");
    ::Board cells{};
    return ReadCells(text, &cells, error) && CheckBorder(cells, error);
}

bool ParseLevelString(const char* text, ::Board* board, std::string* error) {
    if (!ValidateLevelString(text, error)) return false;
    ReadLevelString(text, board);
    return true;
}

::Board LevelBoard(const char* text) {
    ::Board board{};
    ReadLevelString(text, &board);
    return board;
}

::Board BuiltinBoard(int index) { return LevelBoard(BuiltinLevels[index]); }

namespace {

// Writes nothing for a run of 0, which occurs between two neighbouring cells that are not walls.
void AppendWalls(std::string* out, int run) {
    if (run == BOARD_SIDE)
        *out += '9';
    else if (run == BOARD_SIDE - 1)
        *out += "71";
    else if (run > 0)
        *out += char('0' + run);
}

char CellChar(int32_t code) { return code == CELL_EMPTY ? '#' : char('a' + code - 1); }

}  // namespace

// Two walls, colour 1, four empty cells and two walls become 2a####2. The run starts anew in each
// row, so walls never join across a '/'.
std::string EncodeLevel(const ::Board& board) {
    std::string out;
    for (int row = 0; row < BOARD_SIDE; ++row) {
        if (row) out += '/';
        int run = 0;
        for (int col = 0; col < BOARD_SIDE; ++col) {
            int32_t code = board[row * BOARD_SIDE + col];
            if (code == CELL_WALL) {
                ++run;
                continue;
            }
            AppendWalls(&out, run);
            run = 0;
            out += CellChar(code);
        }
        AppendWalls(&out, run);
    }
    return out;
}

LevelFacts DescribeBoard(const ::Board& board) {
    LevelFacts facts;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int32_t code = board[i];
        facts.Walls += code == CELL_WALL;
        facts.Empties += code == CELL_EMPTY;
        if (!IsBlock(code)) continue;
        ++facts.Blocks;
        // The comparison sees the count before it is raised, so only the first block of a colour
        // adds to Colours. The IsBlock test above keeps the index within 1 to 8.
        facts.Colours += facts.PerColour[code]++ == 0;
    }
    facts.Settled = IsSettled(board);
    return facts;
}
