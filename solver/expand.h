#pragma once
// The successors of a run of boards of a breadth-first search, made on the
// search threads (workers.h) before the search takes them in order: each
// board's as GenerateMoves lists them, each with its probe of the board set
// and whether a colour is down to one block. What the search then does is
// what it would do making them one board at a time, so its results are too.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/bit_board.h"
#include "solver/board_set.h"

// The most boards a run holds.
constexpr size_t EXPANSION_RUN = 2048;

struct Successors {
    std::vector<BitSuccessor> Moves;
    std::vector<BoardSet::Probe> Probes;
    std::vector<uint8_t> Lost;

    // Starts loading the set's slots for them, the lost ones too or not.
    void Prefetch(const BoardSet& set, bool lostToo) const;
};

class Expansion {
public:
    // The successors of keys[first] ... keys[first + count - 1]; a board
    // expands says false of gets none. keys stays as it is meanwhile.
    void Make(const Room& room, const std::vector<Position>& keys, size_t first, size_t count,
              bool (*expands)(const Position&));
    const Successors& Of(size_t i) const { return m_Boards[i]; }  // of keys[first + i]

private:
    std::vector<Successors> m_Boards;
};
