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

// How many of the next boards to expand as a run, of available: as many as
// a run holds where other threads share the work and there are enough for
// them, else one, whose successors stay in the cache for the search.
size_t RunLength(size_t available);

// One board's successors, within the run that made them.
struct Successors {
    const BitSuccessor* Moves;
    const BoardSet::Probe* Probes;
    const uint8_t* Lost;
    size_t Count;

    // Starts loading the set's slots for them, the lost ones too or not.
    void Prefetch(const BoardSet& set, bool lostToo) const;
};

class Expansion {
public:
    // The successors of keys[first] ... keys[first + count - 1]; a board
    // expands says false of gets none. keys stays as it is meanwhile.
    void Make(const Room& room, const std::vector<Position>& keys, size_t first, size_t count,
              bool (*expands)(const Position&));
    Successors Of(size_t i) const;  // of keys[first + i]

private:
    // A task's boards' successors one after another, and where each board's begin.
    struct Part {
        std::vector<BitSuccessor> Moves;
        std::vector<BoardSet::Probe> Probes;
        std::vector<uint8_t> Lost;
        std::vector<size_t> Starts;
    };
    std::vector<Part> m_Parts;
    size_t m_Count = 0, m_PartCount = 1;
};
