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
#include "solver/motif.h"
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
    int64_t ShortestSolutions = 0;  // distinct sequences of boards, up to the cap
    int FirstMoves = 0;             // distinct boards one move from the start
    int LosingFirstMoves = 0;       // of them, the ones from which the level cannot be won
    double WinChance = 0;           // a player choosing uniformly among the unwarned moves
    double WinChanceError = 0;      // the true chance is at most this far from WinChance
    ChainUse Chain = ChainUse::NONE;
    uint16_t NeededIdeas = 0;  // MoveIdea bits every shortest solution uses
    uint16_t UsedIdeas = 0;    // MoveIdea bits some shortest solution uses
    // Counter-intuitive moves (IDEA_AWAY: moves that clear nothing and part
    // colours where another move would not): the fewest any shortest
    // solution makes.
    int CounterMoves = 0;
    // Moves to be seen ahead at once: a shortest solution's longest run of
    // moves up to one that shows progress (clears blocks or brings colours
    // together), the least over them.
    int PlanningDepth = 0;
    // Losing moves beside each move of the most forgiving shortest solution,
    // added up, and step by step along the first shortest solution.
    int Traps = 0;
    std::vector<int> LosingAlong;
    std::vector<SolveMove> Solution;  // the first shortest solution, in the order boards are listed
    ChainMotif Motif;                 // its first chain reaction
    int Pockets = 0;   // empty cells sealed off from every block (analyse.cpp says how)
    int Floating = 0;  // blocks standing alone in the air: nothing beside them or their support

    double LosingShare() const { return FirstMoves ? double(LosingFirstMoves) / FirstMoves : 0; }
    double DeadShare() const { return Boards ? double(DeadBoards) / double(Boards) : 0; }
};

// boardLimit 0: no limit; progress hears now and then how many boards are
// listed. memoryLimit (bytes, 0: none) bounds what the whole analysis takes,
// as the boards and moves listed so far tell. The board must have a walled
// border.
LevelAnalysis AnalyseBoard(const ::Board& start, int64_t boardLimit = 0,
                           const SearchProgress& progress = nullptr, int64_t memoryLimit = 0);

// How hard the level feels, from the measures above (docs/levels.md gives
// the formula and why); 0 for a level that cannot be cleared.
double Difficulty(const LevelAnalysis& a);

// "triple, pull-out, parking, chain" for the set bits, each name between
// quotes and the names apart by separator; "" for none.
std::string IdeaNames(uint16_t ideas, const char* separator = ", ", const char* quote = "");
const char* ChainName(ChainUse chain);
