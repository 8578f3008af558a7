#pragma once
// What a chain reaction is made of, told from a solution's moves alone:
// which blocks take part, how many vanish in each round, and the mechanism.
// Levels that share a mechanism feel alike, so a set keeps each to a few.

#include <string>
#include <vector>

#include "solver/bit_board.h"
#include "solver/solver.h"

enum class ChainKind {
    NONE,
    DROP,         // a slid block's match lets a block above fall onto its partner
    PULL_OUT,     // a block slid from under another starts it
    PARKED,       // a block put in place by an earlier move that cleared nothing takes part
    GAP,          // a falling block starts or passes between walls on its way to its partner
    DOUBLE,       // one erasure drops blocks into two matches at once
    THREE_STAGE,  // three or more rounds of erasure in one move
};
constexpr int CHAIN_KIND_COUNT = 7;

const char* ChainKindName(ChainKind kind);

struct ChainMotif {
    ChainKind Kind = ChainKind::NONE;
    int Move = -1;                // the solution's move that makes the chain, from 0
    std::vector<int> RoundSizes;  // blocks vanishing in each round of that move
    std::vector<int> Cells;       // board cells (row * 9 + column) where they vanish

    // "2+2": the round sizes.
    std::string Shape() const;
};

// The first chain reaction the solution makes, from start.
ChainMotif DetectChain(const Room& room, const Position& start,
                       const std::vector<SolveMove>& solution);
