#pragma once
// A level measured from every board a player can reach from it: how short
// and how unique its solutions are, how easily it is lost, how a player who
// moves at random fares, and which ideas its shortest solutions need.
//
// Boards with a colour down to one block (the game warns about them) are
// counted as reached and lost, and not followed further.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "solver/bit_board.h"
#include "solver/solver.h"

enum class ChainUse {
    NONE,      // a shortest solution makes no chain reaction
    SHORTENS,  // the level can be solved without one, but only in more moves
    NEEDED,    // no solution at all without one
    OPTIONAL,  // some shortest solutions make one, others do not
};

constexpr int64_t SOLUTION_COUNT_CAP = 1000;  // counting stops there

struct LevelAnalysis {
    bool Complete = false;          // false: more boards than the limit, nothing below is set
    bool OverMemory = false;        // not complete, for the memory bound
    int64_t Boards = 0;             // reachable boards, the start and the cleared board included
    int64_t DeadBoards = 0;         // reachable boards from which the board cannot be cleared
    int FewestMoves = -1;           // -1: cannot be cleared
    int64_t ShortestSolutions = 0;  // distinct; a reordering of the same moves counts once
    int FirstMoves = 0;             // distinct boards one move from the start
    int LosingFirstMoves = 0;       // of them, the ones from which the level cannot be won
    double WinChance = 0;           // a player choosing uniformly among the unwarned moves
    ChainUse Chain = ChainUse::NONE;
    uint8_t NeededIdeas = 0;  // MoveIdea bits every shortest solution uses
    uint8_t UsedIdeas = 0;    // MoveIdea bits some shortest solution uses

    double LosingShare() const { return FirstMoves ? double(LosingFirstMoves) / FirstMoves : 0; }
    double DeadShare() const { return Boards ? double(DeadBoards) / double(Boards) : 0; }
};

// boardLimit 0: no limit; progress hears now and then how many boards are
// listed. memoryLimit (bytes, 0: none) bounds what the whole analysis takes,
// as the boards and moves listed so far tell. The board must have a walled
// border.
LevelAnalysis AnalyseBoard(const ::Board& start, int64_t boardLimit = 0,
                           const SearchProgress& progress = nullptr, int64_t memoryLimit = 0);

// "triple, pull-out, parking, chain" for the set bits, each name between
// quotes and the names apart by separator; "" for none.
std::string IdeaNames(uint8_t ideas, const char* separator = ", ", const char* quote = "");
const char* ChainName(ChainUse chain);
