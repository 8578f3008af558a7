#pragma once
// Levels by design: for each place in a table, a goal (what the board is
// made of and the bands its measures must fall in), a search through seeded
// candidates for boards that meet it, and the choice among them. The
// built-in table and the packs of zolt-solve --pack come from here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver/analyse.h"
#include "solver/generate.h"

// A figure of the built-in table that one level has to reach.
enum class TableFigure {
    NONE,
    BARE,        // no inner wall: 32 walls, 73 characters
    CRAMPED,     // 2 empty cells and 37 inner walls (69 walls): ten blocks in twelve cells
    MOST_EMPTY,  // 43 empty cells: four blocks and two inner walls
    SHORTEST,    // 33 characters
    RUN_OF_6,    // a run of six walls
    RUN_OF_7,    // a run of seven walls
};

struct LevelGoal {
    int Index = 0;  // place in the table, from 0
    Recipe Make;    // Make.Family is drawn from Families for each try
    std::vector<Shape> Families;
    int MinMoves = 2, MaxMoves = 14;
    double MinDifficulty = 0, MaxDifficulty = 100;  // Difficulty() of the analysis
    double Target = 0;                              // the difficulty aimed at
    double MaxChance = 1;                           // the random player's chance to win
    int64_t MaxSolutions = 0;                       // distinct shortest solutions; 0: any number
    double MinLosingShare = 0;                      // of the distinct first moves
    bool NeedLosingMove = false;
    uint16_t NeedIdeas = 0;             // MoveIdea bits every shortest solution must use
    uint16_t AvoidIdeas = 0;            // and bits none may need (ideas a later lesson brings)
    bool NeedChain = false;             // every shortest solution makes a chain reaction
    ChainKind Motif = ChainKind::NONE;  // the chain's mechanism, when one is needed
    TableFigure Figure = TableFigure::NONE;
    bool TableLimits = false;  // inner walls, empty cells and length within the table's ranges
};

// The lessons: the level (from 0) where each idea is first needed.
struct Lesson {
    int Index;
    uint16_t Idea;
};
const std::vector<Lesson>& Lessons();

// The goals of the built-in table's levels 3 to 63 and of a pack's 64.
std::vector<LevelGoal> TableGoals();
std::vector<LevelGoal> PackGoals(uint32_t seed);

// Boards one analysis of a candidate may list: small sets are cheap to
// search for.
constexpr int64_t DESIGN_BOARD_LIMIT = 12000;

// Called after each level is chosen, with its index and the tries so far.
using DesignProgress = std::function<void(int index, int64_t tries)>;

// The table's 64 levels: the first three as given, then 61 keeping every
// figure of the table; false with a reason when a goal finds no board.
bool DesignTable(uint32_t seed, std::vector<std::string>* levels, std::string* error,
                 const DesignProgress& progress = nullptr);
// A pack of 64 levels.
//
// PACK_EDITION grows whenever some seed's pack changes: a pack is kept apart
// (its progress, its bests) by its seed and the edition.
constexpr int PACK_EDITION = 1;
bool DesignPack(uint32_t seed, std::vector<std::string>* levels, std::string* error,
                const DesignProgress& progress = nullptr);

// The same pack in slices, for a caller that has frames to show meanwhile
// and no threads (the game): Step until it returns true. The levels come one
// by one, each final once made, and they are DesignPack's. A slice is a
// number of boards listed by the analyses, so the same seed takes the same
// slices on every machine.
class PackDesigner {
public:
    explicit PackDesigner(uint32_t seed);
    ~PackDesigner();
    PackDesigner(const PackDesigner&) = delete;
    PackDesigner& operator=(const PackDesigner&) = delete;

    // Measures candidates until about boards more boards are listed (one
    // candidate lists at most DESIGN_BOARD_LIMIT) or a level is made; true
    // once the pack is whole or has failed.
    bool Step(int64_t boards);
    bool Done() const;
    bool Failed() const;
    const std::string& Error() const;                // why, when it failed
    const std::vector<std::string>& Levels() const;  // made so far, in order
    int64_t BoardsListed() const;                    // all told, at least one a candidate

private:
    void MeasureOne();

    struct Work;
    std::unique_ptr<Work> W;
};
