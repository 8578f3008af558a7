#include "solver/bit_board.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint64_t INNER_CELLS = 0x007F7F7F7F7F7F7FULL;
constexpr int ROW_BITS = 8;
constexpr int BOTTOM_ROW = INNER_SIDE - 1;  // 0-based

int BoardIndex(int col, int row) { return row * BOARD_SIDE + col; }

bool Has(uint64_t word, int bit) { return (word >> bit) & 1; }

// Moves the cells of mask in every word of the position by shift bits
// (positive: towards higher bits).
void Shift(Position* p, uint64_t mask, int shift) {
    auto move = [&](uint64_t* word) {
        uint64_t moving = *word & mask;
        *word ^= moving | (shift > 0 ? moving << shift : moving >> -shift);
    };
    move(&p->Blocks);
    for (uint64_t& plane : p->Colour) move(&plane);
}

void Clear(Position* p, uint64_t mask) {
    p->Blocks &= ~mask;
    for (uint64_t& plane : p->Colour) plane &= ~mask;
}

// Cells whose neighbour shift bits further on holds a block of the same colour.
uint64_t SameColour(const Position& p, int shift) {
    uint64_t differ = 0;
    for (uint64_t plane : p.Colour) differ |= plane ^ (plane >> shift);
    return p.Blocks & (p.Blocks >> shift) & ~differ;
}

// A group of three or more has a block with two neighbours in it; a pair has none.
bool HasTriple(uint64_t right, uint64_t down) {
    uint64_t ends[4] = {right, right << 1, down, down << ROW_BITS};
    uint64_t twice = 0, once = 0;
    for (uint64_t e : ends) {
        twice |= once & e;
        once |= e;
    }
    return twice != 0;
}

// The slide in progress: the board, the cell of the slid block and what the
// slide has done so far.
struct Slide {
    Position P;
    uint64_t Mover;
    bool Stopped = false;
    uint16_t Ideas = 0;
    std::vector<EraseRound>* Trace = nullptr;
};

// True when the cells hold blocks of more than one colour.
bool Mixed(const Position& p, uint64_t cells) {
    for (uint64_t plane : p.Colour)
        if ((cells & plane) && (cells & ~plane)) return true;
    return false;
}

// Falls until nothing moves, then erasures, repeated: the engine's settling.
// A block falling out of the tracked cell stops the slide, as in the engine;
// every full fall moves a block out of a cell exactly when the engine's
// passes do, since both end with each column packed down.
void Settle(const Room& room, uint64_t tracked, Slide* s) {
    for (int round = 0;; ++round) {
        for (;;) {
            uint64_t empty = room.Free & ~s->P.Blocks;
            uint64_t falling = s->P.Blocks & (empty >> ROW_BITS);
            if (!falling) break;
            if (falling & tracked) s->Stopped = true;
            Shift(&s->P, falling, ROW_BITS);
            if (s->Mover & falling) s->Mover <<= ROW_BITS;
        }
        uint64_t right = SameColour(s->P, 1), down = SameColour(s->P, ROW_BITS);
        uint64_t gone = right | right << 1 | down | down << ROW_BITS;
        if (!gone) return;
        if (round > 0) s->Ideas |= IDEA_CHAIN;
        if (HasTriple(right, down)) s->Ideas |= IDEA_TRIPLE;
        if (Mixed(s->P, gone)) s->Ideas |= IDEA_DOUBLE;
        if (s->Trace) s->Trace->push_back({s->P, gone, round});
        Clear(&s->P, gone);
        s->Mover &= ~gone;
    }
}

bool Empty(const Room& room, const Position& p, int col, int row) {
    return Has(room.Free & ~p.Blocks, row * ROW_BITS + col);
}

// The frame's walk from (col, row), 0-based: onto empty cells while the
// block stands on something.
int Reach(const Room& room, const Position& p, int col, int row, int direction) {
    int reach = 0;
    for (int t = col + direction; t >= 0 && t < INNER_SIDE; t += direction) {
        if (!Empty(room, p, t, row)) break;
        if (row < BOTTOM_ROW && Empty(room, p, t - direction, row + 1)) break;
        ++reach;
    }
    return reach;
}

// What became of the slid block, still there, at the end of a move: dropped
// below its row into a cell walled on both sides, standing on a block, under
// a wall.
uint8_t Resting(const Room& room, const Position& p, uint64_t mover, int row) {
    if (!mover) return 0;
    int bit = std::countr_zero(mover);
    int col = bit % ROW_BITS;
    uint8_t ideas = 0;
    bool wallLeft = col == 0 || Has(room.Walls, bit - 1);
    bool wallRight = col == INNER_SIDE - 1 || Has(room.Walls, bit + 1);
    if (bit / ROW_BITS != row && wallLeft && wallRight) ideas |= IDEA_PARK;
    if (bit / ROW_BITS < BOTTOM_ROW && Has(p.Blocks, bit + ROW_BITS)) ideas |= IDEA_STACK;
    if (bit >= ROW_BITS && Has(room.Walls, bit - ROW_BITS)) ideas |= IDEA_TUCK;
    return ideas;
}

// Slides the block at bit one column at a time, up to its reach or the fall
// that ends the slide, telling step after each column with its board.
template <typename Step>
void SlideSteps(const Room& room, const Position& from, int bit, int direction, int most, Slide* s,
                Step step) {
    int col = bit % ROW_BITS, row = bit / ROW_BITS;
    int reach = std::min(most, Reach(room, from, col, row, direction));
    s->P = from;
    s->Mover = uint64_t(1) << bit;
    if (row > 0 && Has(from.Blocks, bit - ROW_BITS)) s->Ideas |= IDEA_PULL;
    for (int k = 1; k <= reach; ++k) {
        int at = row * ROW_BITS + col + (k - 1) * direction;
        int to = at + direction;
        if (k > 1 && Has(s->Mover, at) && row < BOTTOM_ROW && Has(s->P.Blocks, at + ROW_BITS))
            s->Ideas |= IDEA_BRIDGE;
        if (Has(s->P.Blocks, at) && Has(room.Free & ~s->P.Blocks, to)) {
            Shift(&s->P, uint64_t(1) << at, direction);
            s->Mover = uint64_t(1) << to;
        }
        Settle(room, uint64_t(1) << to, s);
        step(k, uint16_t(s->Ideas | Resting(room, s->P, s->Mover, row)));
        if (s->Stopped) break;
    }
}

void AddSlides(const Room& room, const Position& from, int bit, int direction,
               std::vector<BitSuccessor>* out) {
    Slide s{from, 0};
    SlideSteps(room, from, bit, direction, INNER_SIDE, &s, [&](int k, uint16_t ideas) {
        out->push_back({{BitCol(bit), BitRow(bit), direction > 0, k}, s.P, ideas});
    });
}

}  // namespace

int Position::ColourAt(int bit) const {
    int code = 1;
    for (int k = 0; k < 3; ++k) code += int(Has(Colour[k], bit)) << k;
    return code;
}

uint64_t Position::Of(int colour) const {
    uint64_t cells = Blocks;
    for (int k = 0; k < 3; ++k) cells &= ((colour - 1) >> k & 1) ? Colour[k] : ~Colour[k];
    return cells;
}

Room RoomOf(const ::Board& board) {
    Room room;
    for (int row = 1; row <= INNER_SIDE; ++row)
        for (int col = 1; col <= INNER_SIDE; ++col)
            if (board[BoardIndex(col, row)] == CELL_WALL)
                room.Walls |= uint64_t(1) << CellBit(col, row);
    room.Free = INNER_CELLS & ~room.Walls;
    return room;
}

Position PositionOf(const ::Board& board) {
    Position p;
    for (int row = 1; row <= INNER_SIDE; ++row) {
        for (int col = 1; col <= INNER_SIDE; ++col) {
            int32_t code = board[BoardIndex(col, row)];
            if (!IsBlock(code)) continue;
            uint64_t cell = uint64_t(1) << CellBit(col, row);
            p.Blocks |= cell;
            for (int k = 0; k < 3; ++k)
                if ((code - 1) >> k & 1) p.Colour[k] |= cell;
        }
    }
    return p;
}

::Board BoardOf(const Room& room, const Position& position) {
    ::Board board;
    board.fill(CELL_WALL);
    for (int row = 1; row <= INNER_SIDE; ++row) {
        for (int col = 1; col <= INNER_SIDE; ++col) {
            int bit = CellBit(col, row);
            int32_t& cell = board[BoardIndex(col, row)];
            if (Has(position.Blocks, bit))
                cell = position.ColourAt(bit);
            else if (!Has(room.Walls, bit))
                cell = CELL_EMPTY;
        }
    }
    return board;
}

void GenerateMoves(const Room& room, const Position& from, std::vector<BitSuccessor>* out) {
    out->clear();
    AppendMoves(room, from, out);
}

void AppendMoves(const Room& room, const Position& from, std::vector<BitSuccessor>* out) {
    for (uint64_t blocks = from.Blocks; blocks; blocks &= blocks - 1) {
        int bit = std::countr_zero(blocks);
        AddSlides(room, from, bit, -1, out);
        AddSlides(room, from, bit, 1, out);
    }
}

Position TraceMove(const Room& room, const Position& from, const SolveMove& move,
                   std::vector<EraseRound>* rounds) {
    Slide s{from, 0};
    s.Trace = rounds;
    SlideSteps(room, from, CellBit(move.Col, move.Row), move.Right ? 1 : -1, move.Columns, &s,
               [](int, uint16_t) {});
    return s.P;
}

bool HasLoneBlock(const Position& position) {
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour) {
        uint64_t cells = position.Of(colour);
        if (cells && !(cells & (cells - 1))) return true;
    }
    return false;
}
