#include "solver/motif.h"

#include <bit>

namespace {

constexpr int ROW_BITS = 8;

bool Has(uint64_t word, int bit) { return bit >= 0 && bit < 64 && ((word >> bit) & 1); }

// Groups of orthogonally touching cells of one colour (rows of eight bits, the eighth
// always clear, so a shift by one never joins two rows).
int Groups(uint64_t cells) {
    int groups = 0;
    while (cells) {
        uint64_t group = cells & -cells, grown = 0;
        while (grown != group) {
            grown = group;
            group |= (group << 1 | group >> 1 | group << ROW_BITS | group >> ROW_BITS) & cells;
        }
        cells &= ~group;
        ++groups;
    }
    return groups;
}

// Rows of a column's blocks, from the bottom up.
std::vector<int> ColumnRows(uint64_t blocks, int col) {
    std::vector<int> rows;
    for (int row = INNER_SIDE - 1; row >= 0; --row)
        if (Has(blocks, row * ROW_BITS + col)) rows.push_back(row);
    return rows;
}

// A cell with a wall (or the side) on both hands.
bool Walled(const Room& room, int col, int row) {
    int bit = row * ROW_BITS + col;
    return (col == 0 || Has(room.Walls, bit - 1)) &&
           (col == INNER_SIDE - 1 || Has(room.Walls, bit + 1));
}

// Some block that vanishes in the second round fell there between walls.
bool FellThroughGap(const Room& room, const EraseRound& first, const EraseRound& second) {
    uint64_t left = first.Before.Blocks & ~first.Gone;
    for (int col = 0; col < INNER_SIDE; ++col) {
        std::vector<int> from = ColumnRows(left, col), to = ColumnRows(second.Before.Blocks, col);
        for (size_t k = 0; k < from.size() && k < to.size(); ++k) {
            if (!Has(second.Gone, to[k] * ROW_BITS + col)) continue;
            for (int row = from[k] + 1; row <= to[k]; ++row)
                if (Walled(room, col, row)) return true;
        }
    }
    return false;
}

// A resting cell of an earlier move whose column has a later round's
// erasure at or below it: the block waiting there took part.
bool UsesPrepared(const std::vector<int>& prepared, const std::vector<EraseRound>& rounds,
                  size_t first, size_t last) {
    for (int cell : prepared)
        for (size_t r = first + 1; r <= last; ++r)
            for (int row = cell / ROW_BITS; row < INNER_SIDE; ++row)
                if (Has(rounds[r].Gone, row * ROW_BITS + cell % ROW_BITS)) return true;
    return false;
}

ChainKind KindOf(const Room& room, const Position& before, const SolveMove& move,
                 const std::vector<EraseRound>& rounds, size_t first, size_t last,
                 const std::vector<int>& prepared) {
    if (last - first >= 2) return ChainKind::THREE_STAGE;
    const EraseRound& second = rounds[first + 1];
    int groups = 0;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        groups += Groups(second.Gone & second.Before.Of(colour));
    if (groups >= 2) return ChainKind::DOUBLE;
    if (UsesPrepared(prepared, rounds, first, last)) return ChainKind::PARKED;
    if (FellThroughGap(room, rounds[first], rounds[first + 1])) return ChainKind::GAP;
    if (move.Row > 1 && Has(before.Blocks, CellBit(move.Col, move.Row - 1)))
        return ChainKind::PULL_OUT;
    return ChainKind::DROP;
}

}  // namespace

const char* ChainKindName(ChainKind kind) {
    static const char* const NAMES[CHAIN_KIND_COUNT] = {"none", "drop",   "pull-out",   "parked",
                                                        "gap",  "double", "three-stage"};
    return NAMES[int(kind)];
}

std::string ChainMotif::Shape() const {
    std::string shape;
    for (int size : RoundSizes) shape += (shape.empty() ? "" : "+") + std::to_string(size);
    return shape;
}

ChainMotif DetectChain(const Room& room, const Position& start,
                       const std::vector<SolveMove>& solution) {
    ChainMotif motif;
    Position p = start;
    std::vector<int> prepared;  // resting cells of the moves since the last erasure
    std::vector<EraseRound> rounds;
    for (size_t i = 0; i < solution.size(); ++i) {
        rounds.clear();
        Position after = TraceMove(room, p, solution[i], &rounds);
        size_t chain = 0;
        while (chain < rounds.size() && rounds[chain].Round == 0) ++chain;
        if (chain == rounds.size()) {
            if (rounds.empty())
                prepared.push_back(std::countr_zero(after.Blocks & ~p.Blocks));
            else
                prepared.clear();
            p = after;
            continue;
        }
        size_t first = chain - 1, last = chain;
        while (last + 1 < rounds.size() && rounds[last + 1].Round > 0) ++last;
        motif.Kind = KindOf(room, p, solution[i], rounds, first, last, prepared);
        motif.Move = int(i);
        for (size_t r = first; r <= last; ++r) {
            motif.RoundSizes.push_back(std::popcount(rounds[r].Gone));
            for (uint64_t gone = rounds[r].Gone; gone; gone &= gone - 1) {
                int bit = std::countr_zero(gone);
                motif.Cells.push_back(BitRow(bit) * BOARD_SIDE + BitCol(bit));
            }
        }
        return motif;
    }
    return motif;
}
