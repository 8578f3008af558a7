#include "solver/design.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/rules.h"
#include "solver/workers.h"

namespace {

constexpr int GIVEN_LEVELS = 3;             // the table's first three levels stay as they are
constexpr int CAN_BE_LOST_FROM = 10;        // from here every level has a losing first move
constexpr int LAST_TEN = LEVEL_COUNT - 10;  // the hardest
constexpr size_t TABLE_LENGTH = 4011;
constexpr std::array<int, COLOUR_COUNT + 1> TABLE_COLOUR_LEVELS = {0,  45, 47, 41, 39,
                                                                   27, 23, 17, 14};
constexpr int INNER_CELLS = INNER_SIDE * INNER_SIDE;
constexpr int MOST_INNER_WALLS = 37;
constexpr int FEWEST_EMPTIES = 2, MOST_EMPTIES = 43;
constexpr size_t SHORTEST = 33, LONGEST = 73;
constexpr int64_t MAX_TRIES = 200000;  // per goal, before it is given up
constexpr int ALTERNATIVES = 4;        // boards kept per table level, to reach the length
constexpr double OVERLAP_LIMIT = 0.7;
constexpr int FRESH_TRIES = 40;   // fresh boards a climb tries for one of use
constexpr int CLIMB_STEPS = 100;  // changes it tries at most
constexpr int IDLE_STEPS = 30;    // changes in a row that bring it no nearer

const std::vector<Shape> ALL_SHAPES = {Shape::OPEN,      Shape::STEPS, Shape::PITS,  Shape::SHELVES,
                                       Shape::CORRIDORS, Shape::TRAYS, Shape::LEDGES};

// Stretches of the table with one character: the difficulty rising
// linearly from From to To.
struct Stage {
    int First, Last;
    int MinBlocks, MaxBlocks;
    int MinMoves, MaxMoves;
    double From, To;
    double Band;  // either side of the line
    double MinLosingShare;
};

constexpr Stage STAGES[] = {
    {0, 2, 2, 4, 2, 4, 1.5, 2.5, 1.0, 0},           // packs only: the table's are given
    {3, 9, 4, 10, 2, 6, 2.5, 4.0, 1.5, 0},          // the lessons, small or large
    {10, 14, 6, 10, 3, 8, 5.0, 6.5, 1.0, 0.25},     // every level can be lost
    {15, 39, 6, 12, 4, 10, 6.0, 10.0, 1.0, 0.4},    // the middle
    {40, 53, 8, 14, 5, 12, 9.5, 12.5, 1.0, 0.4},    // harder
    {54, 63, 10, 16, 8, 14, 14.5, 17.5, 1.0, 0.4},  // the hardest ten
};

const Stage& StageOf(int index) {
    for (const Stage& s : STAGES)
        if (index <= s.Last) return s;
    return STAGES[std::size(STAGES) - 1];
}

// Every level before the last ten stays at or below this difficulty, and
// each of the last ten above it: the last ten are the hardest.
constexpr double LAST_TEN_FLOOR = 13.75;
constexpr int EASY_UNTIL = 4;  // level 5: after it a random player wins half the time at most
constexpr int64_t LESSON_SOLUTIONS = 3;  // the first lesson's shortest solutions at most
constexpr int64_t MOST_SOLUTIONS = 6;    // from CAN_BE_LOST_FROM on

LevelGoal StageGoal(int index, int colours) {
    const Stage& s = StageOf(index);
    LevelGoal g;
    g.Index = index;
    g.Families = ALL_SHAPES;
    std::rotate(g.Families.begin(), g.Families.begin() + index % SHAPE_COUNT, g.Families.end());
    // Half the colours or more in groups of three or more.
    g.Make.MinBlocks = std::max(s.MinBlocks, 2 * colours + std::min((colours + 1) / 2, 2));
    g.Make.MaxBlocks = std::max(s.MaxBlocks, g.Make.MinBlocks + 1);
    g.Make.Colours = colours;
    g.Make.NearShare = 50;
    // The fewest moves rise across the table, a move every thirteen levels.
    g.MinMoves = std::max(s.MinMoves, 2 + 5 * index / (LEVEL_COUNT - 1));
    g.MaxMoves = s.MaxMoves;
    double along = s.Last > s.First ? double(index - s.First) / (s.Last - s.First) : 0;
    g.Target = s.From + (s.To - s.From) * along;
    g.MinDifficulty = g.Target - s.Band;
    g.MaxDifficulty = g.Target + s.Band;
    if (index < LAST_TEN)
        g.MaxDifficulty = std::min(g.MaxDifficulty, LAST_TEN_FLOOR);
    else
        g.MinDifficulty = std::max(g.MinDifficulty, LAST_TEN_FLOOR + 0.25);
    if (index > EASY_UNTIL) g.MaxChance = 0.5;
    g.MaxSolutions = index >= CAN_BE_LOST_FROM ? MOST_SOLUTIONS : 0;
    g.NeedLosingMove = index >= CAN_BE_LOST_FROM;
    g.MinLosingShare = s.MinLosingShare;
    g.AvoidIdeas = IDEA_CHAIN;  // but where a chain is planned
    return g;
}

void Require(LevelGoal* g, TableFigure figure) {
    g->Figure = figure;
    switch (figure) {
    case TableFigure::BARE:
        g->Families = {Shape::OPEN};
        g->Make.Bare = true;
        break;
    case TableFigure::CRAMPED:
        g->Make.MinEmpties = g->Make.MaxEmpties = FEWEST_EMPTIES;
        g->Make.MinBlocks = g->Make.MaxBlocks = INNER_CELLS - MOST_INNER_WALLS - FEWEST_EMPTIES;
        break;
    case TableFigure::MOST_EMPTY: g->Families = {Shape::OPEN}; break;
    case TableFigure::SHORTEST: g->Families = {Shape::CORRIDORS}; break;
    case TableFigure::RUN_OF_6:
    case TableFigure::RUN_OF_7:
        g->Families = {Shape::CORRIDORS, Shape::SHELVES, Shape::STEPS, Shape::PITS};
        break;
    case TableFigure::NONE: break;
    }
}

// Levels that need a chain reaction, the first an easy one, each mechanism
// in two: a set that repeats one chain is soon seen through.
struct PlannedChain {
    int Index;
    ChainKind Kind;
};
constexpr PlannedChain CHAINS[] = {
    {9, ChainKind::GAP},          {14, ChainKind::PULL_OUT}, {19, ChainKind::DOUBLE},
    {23, ChainKind::THREE_STAGE}, {27, ChainKind::PARKED},   {32, ChainKind::GAP},
    {37, ChainKind::DOUBLE},      {42, ChainKind::PULL_OUT}, {47, ChainKind::PARKED},
    {52, ChainKind::THREE_STAGE}, {56, ChainKind::DOUBLE},   {60, ChainKind::THREE_STAGE},
};

// The picture a kind of chain is built from: a lock's trigger can also be
// put in place first, which makes it a parked chain, and a walled column
// that falls in two rounds rather than three is a gap chain.
Mechanism MechanismOf(ChainKind kind) {
    switch (kind) {
    case ChainKind::PULL_OUT:
    case ChainKind::PARKED: return Mechanism::LOCK;
    case ChainKind::DOUBLE: return Mechanism::DOUBLE;
    case ChainKind::THREE_STAGE: return Mechanism::THREE_STAGE;
    case ChainKind::GAP: return Mechanism::THREE_STAGE;  // its column falls between walls
    default: return Mechanism::NONE;
    }
}

void AddChains(std::vector<LevelGoal>* goals) {
    for (LevelGoal& g : *goals) {
        for (const PlannedChain& chain : CHAINS) {
            if (chain.Index != g.Index) continue;
            g.NeedChain = true;
            g.AvoidIdeas &= uint16_t(~IDEA_CHAIN);
            g.Motif = chain.Kind;
            g.Make.Plant = MechanismOf(chain.Kind);
            if (g.Make.Plant == Mechanism::NONE) g.Make.NearShare = 80;
            g.Make.Counts.clear();
            g.Make.Colours = std::max(g.Make.Colours, PairsOf(g.Make.Plant) + 1);
            g.Make.MinBlocks = std::max(g.Make.MinBlocks, 2 * g.Make.Colours);
            g.Make.MaxBlocks = std::max(g.Make.MaxBlocks, g.Make.MinBlocks);
        }
    }
}

// The lessons after the rules, each where the idea is first needed; the
// table's second level is the triple's.
const std::vector<Lesson> LESSONS = {{1, IDEA_TRIPLE}, {3, IDEA_PULL},  {4, IDEA_DOUBLE},
                                     {5, IDEA_PARK},   {6, IDEA_STACK}, {7, IDEA_TUCK},
                                     {8, IDEA_BRIDGE}, {9, IDEA_CHAIN}};

// Each lesson needs its idea and none of the later lessons' ideas; goals
// start at the level numbered first.
void AddIdeas(std::vector<LevelGoal>* goals, int first) {
    uint16_t later = 0;
    for (auto lesson = LESSONS.rbegin(); lesson != LESSONS.rend(); ++lesson) {
        if (lesson->Index >= first) {
            LevelGoal& g = (*goals)[lesson->Index - first];
            g.NeedIdeas |= lesson->Idea;
            g.AvoidIdeas |= later;
        }
        later |= lesson->Idea;
    }
    if (first <= 1) {
        LevelGoal& triple = (*goals)[1 - first];
        triple.Make.Colours = 1;
        triple.Make.MinBlocks = triple.Make.MaxBlocks = 3;
    }
    (*goals)[3 - first].MaxSolutions = LESSON_SOLUTIONS;
    (*goals)[3 - first].NeedLosingMove = true;
    (*goals)[4 - first].Make.Plant = Mechanism::TWO;
    if ((*goals)[5 - first].Figure == TableFigure::NONE)
        (*goals)[5 - first].Families = {Shape::PITS, Shape::CORRIDORS, Shape::SHELVES};
}

// Streams of a pack's random numbers, apart from each other.
enum PackStream : uint64_t { PACK_PLAN = 1, PACK_COLOURS, PACK_SEARCH };

uint64_t SeedOf(uint64_t a, uint64_t b, uint64_t c) {
    uint64_t h = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL) * 0xBF58476D1CE4E5B9ULL;
    h ^= (c + 1) * 0x94D049BB133111EBULL;
    return h ^ (h >> 31);
}

// How far a board's measures are from the goal: 0 when they meet it, -1
// when the board cannot be cleared at all; else the sum of what is missing:
// difficulty outside its band (half a point each), moves outside theirs,
// solutions beyond the most allowed (relative), ideas needed that should not
// be and not needed that should, the chain (on every shortest solution) and
// its mechanism, a losing first move, twice the share of losing first moves
// missing, four times the chance above its ceiling, half for each pocket or
// floating block. Plain arithmetic only, so that every platform makes the
// same choices.
double Miss(const LevelGoal& g, const LevelAnalysis& a) {
    if (!a.Complete || a.FewestMoves < 0) return -1;
    double off = std::max({g.MinMoves - a.FewestMoves, a.FewestMoves - g.MaxMoves, 0});
    if (g.MaxSolutions > 0 && a.ShortestSolutions > g.MaxSolutions)
        off += std::min(3.0, double(a.ShortestSolutions - g.MaxSolutions) / double(g.MaxSolutions));
    off += std::popcount(uint16_t(g.NeedIdeas & ~a.NeededIdeas));
    off += std::popcount(uint16_t(g.AvoidIdeas & a.NeededIdeas));
    if (g.NeedChain && !(a.NeededIdeas & IDEA_CHAIN)) off += 2;
    if (g.Motif != ChainKind::NONE && a.Motif.Kind != g.Motif) off += 1;
    if (g.NeedLosingMove && a.LosingFirstMoves == 0) off += 1;
    double d = Difficulty(a);
    off += std::max({g.MinDifficulty - d, d - g.MaxDifficulty, 0.0}) / 2;
    off += 4 * std::max(a.WinChance - g.MaxChance, 0.0);
    off += 0.5 * (a.Pockets + a.Floating);
    return off + 2 * std::max(g.MinLosingShare - a.LosingShare(), 0.0);
}

struct Trial {
    bool Ok = false;
    ::Board Board{};
    std::string Level;
    LevelAnalysis Analysis;
};

bool FitsTable(const LevelGoal& g, const ::Board& board, const std::string& text) {
    LevelFacts facts = DescribeBoard(board);
    int inner = InnerWallCount(board);
    if (g.TableLimits &&
        (inner > MOST_INNER_WALLS || facts.Empties < FEWEST_EMPTIES ||
         facts.Empties > MOST_EMPTIES || text.size() < SHORTEST || text.size() > LONGEST))
        return false;
    switch (g.Figure) {
    case TableFigure::BARE: return inner == 0;
    case TableFigure::CRAMPED: return inner == MOST_INNER_WALLS && facts.Empties == FEWEST_EMPTIES;
    case TableFigure::MOST_EMPTY: return facts.Empties == MOST_EMPTIES;
    case TableFigure::SHORTEST: return text.size() == SHORTEST;
    case TableFigure::RUN_OF_6: return text.find('6') != std::string::npos;
    case TableFigure::RUN_OF_7: return text.find('7') != std::string::npos;
    case TableFigure::NONE: return true;
    }
    return true;
}

// A board with this many moves at the start nearly always reaches more boards
// than an analysis may list: not worth listing them.
constexpr size_t MANY_FIRST_MOVES = 20;

bool TooManyMoves(const ::Board& board) {
    std::vector<BitSuccessor> first;
    GenerateMoves(RoomOf(board), PositionOf(board), &first);
    return first.size() >= MANY_FIRST_MOVES;
}

// A board and how near it is to the goal.
struct Candidate {
    ::Board Board{};
    LevelAnalysis Analysis;
    double Off = -1;     // Miss, or -1 when the board is of no use
    int64_t Listed = 0;  // boards its analysis listed: what measuring it cost
};

Candidate Measure(const LevelGoal& goal, const ::Board& board) {
    Candidate c;
    c.Board = board;
    if (!IsSettled(board) || !FitsTable(goal, board, EncodeLevel(board)) || TooManyMoves(board))
        return c;
    c.Analysis = AnalyseBoard(board, DESIGN_BOARD_LIMIT);
    c.Listed = c.Analysis.Complete ? c.Analysis.Boards : DESIGN_BOARD_LIMIT;
    c.Off = Miss(goal, c.Analysis);
    return c;
}

Candidate FreshBoard(const LevelGoal& goal, Dice* dice) {
    Recipe recipe = goal.Make;
    recipe.Family = goal.Families[dice->Below(int(goal.Families.size()))];
    // Half the boards are built to be clearable, a group at a time: easier
    // and more often unique; the rest are dropped at random. A quarter of the
    // layouts are tight rooms, where few blocks move at a time.
    recipe.InGroups = recipe.InGroups || dice->OneIn(2);
    if (recipe.MinEmpties < 0 && !recipe.Bare && goal.Figure == TableFigure::NONE && dice->OneIn(4))
        recipe.MinEmpties = recipe.MaxEmpties = dice->Between(3, 12);
    ::Board board;
    if (!MakeCandidate(recipe, dice, &board)) return {};
    return Measure(goal, board);
}

// Fresh boards until one is of use, then single changes of its blocks (the
// walls and colours stay) kept while they bring it no farther from the goal;
// a candidate at a time.
class Climb {
public:
    Climb(const LevelGoal& goal, uint64_t seed) : Goal(goal), Roll(seed) {}

    // Measures one candidate; true once the trial is over.
    bool Step() {
        if (Fresh()) {
            ++FreshTries;
            Now = FreshBoard(Goal, &Roll);
            Listed += Now.Listed;
        } else if (Climbing()) {
            ::Board changed = Now.Board;
            Candidate next = ChangeBlocks(&changed, &Roll) ? Measure(Goal, changed) : Candidate{};
            bool kept = next.Off >= 0 && next.Off <= Now.Off;
            Idle = kept && next.Off < Now.Off ? 0 : Idle + 1;
            ++Steps;
            Listed += next.Listed;
            if (kept) Now = next;
        }
        return !Fresh() && !Climbing();
    }

    Trial Result() const {
        Trial t;
        if (Now.Off != 0) return t;
        t.Ok = true;
        t.Board = Now.Board;
        t.Level = EncodeLevel(Now.Board);
        t.Analysis = Now.Analysis;
        return t;
    }

    int64_t Listed = 0;  // boards listed by the analyses so far

private:
    bool Fresh() const { return Now.Off < 0 && FreshTries < FRESH_TRIES; }
    bool Climbing() const { return Now.Off > 0 && Steps < CLIMB_STEPS && Idle < IDLE_STEPS; }

    const LevelGoal& Goal;
    Dice Roll;
    Candidate Now;
    int FreshTries = 0, Steps = 0, Idle = 0;
};

Trial Try(const LevelGoal& goal, uint64_t seed) {
    Climb climb(goal, seed);
    while (!climb.Step()) {}
    return climb.Result();
}

// Tries the goals' candidates on every core, the lowest goal first that has
// not yet as many good ones as it wants (and one more, in case one clashes),
// so that later goals are under way while an earlier one is sorted out. A
// goal's trials come back in seed order, so what is kept does not depend on
// the number of cores.
class TrialPool {
public:
    TrialPool(const std::vector<LevelGoal>& goals, uint64_t seed, int wanted)
        : Goals(goals),
          Seed(seed),
          Wanted(wanted),
          Results(goals.size()),
          Issued(goals.size(), 0),
          Good(goals.size(), 0) {
        unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
        for (unsigned w = 0; w < cores; ++w) Workers.emplace_back([this] { Work(); });
    }
    ~TrialPool() {
        {
            std::lock_guard<std::mutex> lock(Guard);
            Stop = true;
        }
        Ready.notify_all();
        for (std::thread& w : Workers) w.join();
    }

    // Trial number n of a goal, once it is done.
    Trial Take(size_t goal, int64_t n) {
        std::unique_lock<std::mutex> lock(Guard);
        Ready.wait(lock, [&] { return Results[goal].count(n) > 0; });
        Trial t = std::move(Results[goal][n]);
        Results[goal].erase(n);
        return t;
    }

    // The goal has what it wants: no more of its trials.
    void Settle(size_t goal) {
        std::lock_guard<std::mutex> lock(Guard);
        Settled = goal + 1;
        Results[goal].clear();
        Ready.notify_all();
    }

    // The goal turned some down: it wants more.
    void Refuse(size_t goal) {
        std::lock_guard<std::mutex> lock(Guard);
        --Good[goal];
        Ready.notify_all();
    }

private:
    // The next trial to run, or false to stop.
    bool Next(size_t* goal, int64_t* n) {
        std::unique_lock<std::mutex> lock(Guard);
        for (;;) {
            if (Stop) return false;
            for (size_t g = Settled; g < Goals.size(); ++g) {
                if (Good[g] > Wanted || Issued[g] >= MAX_TRIES) continue;
                *goal = g;
                *n = Issued[g]++;
                return true;
            }
            Ready.wait(lock);
        }
    }

    void Work() {
        search_workers::OnThisThread alone;  // the trials are side by side already
        size_t goal;
        int64_t n;
        while (Next(&goal, &n)) {
            Trial t = Try(Goals[goal], SeedOf(Seed, Goals[goal].Index, n));
            std::lock_guard<std::mutex> lock(Guard);
            Good[goal] += t.Ok;
            if (goal >= Settled) Results[goal][n] = std::move(t);
            Ready.notify_all();
        }
    }

    const std::vector<LevelGoal>& Goals;
    uint64_t Seed;
    int Wanted;
    std::mutex Guard;
    std::condition_variable Ready;
    std::vector<std::map<int64_t, Trial>> Results;
    std::vector<int64_t> Issued;
    std::vector<int> Good;  // good trials done, less the ones refused
    size_t Settled = 0;     // goals before this one want no more
    bool Stop = false;
    std::vector<std::thread> Workers;
};

struct Chosen {
    std::vector<::Board> Boards;

    bool Clashes(const ::Board& board, int besides = -1) const {
        for (int i = 0; i < int(Boards.size()); ++i)
            if (i != besides && WallOverlap(board, Boards[i]) >= OVERLAP_LIMIT) return true;
        return false;
    }
};

// Up to wanted boards for goal g whose walls differ from the chosen ones.
bool Search(TrialPool* pool, size_t g, int wanted, const Chosen& chosen, std::vector<Trial>* found,
            int64_t* tries) {
    found->clear();
    for (int64_t n = 0; n < MAX_TRIES && int(found->size()) < wanted; ++n, ++*tries) {
        Trial t = pool->Take(g, n);
        if (!t.Ok) continue;
        if (chosen.Clashes(t.Board))
            pool->Refuse(g);
        else
            found->push_back(std::move(t));
    }
    pool->Settle(g);
    return !found->empty();
}

double OffTarget(const LevelGoal& goal, const Trial& t) {
    return std::fabs(Difficulty(t.Analysis) - goal.Target);
}

std::string Failure(const LevelGoal& goal) {
    return "no board found for level " + std::to_string(goal.Index + 1);
}

// Swaps levels for their alternatives until the lengths add up to the total.
bool FixLength(std::vector<std::vector<Trial>>* options, std::vector<int>* pick, Chosen* chosen,
               size_t wanted) {
    auto length = [&](int slot, int option) { return (*options)[slot][option].Level.size(); };
    for (;;) {
        size_t total = 0;
        for (size_t s = 0; s < pick->size(); ++s) total += length(int(s), (*pick)[s]);
        if (total == wanted) return true;
        long gap = long(wanted) - long(total), best = std::labs(gap);
        int bestSlot = -1, bestOption = -1;
        for (int s = 0; s < int(pick->size()); ++s) {
            for (int o = 0; o < int((*options)[s].size()); ++o) {
                long after = std::labs(gap - (long(length(s, o)) - long(length(s, (*pick)[s]))));
                if (after >= best || chosen->Clashes((*options)[s][o].Board, GIVEN_LEVELS + s))
                    continue;
                best = after;
                bestSlot = s;
                bestOption = o;
            }
        }
        if (bestSlot < 0) return false;
        (*pick)[bestSlot] = bestOption;
        chosen->Boards[GIVEN_LEVELS + bestSlot] = (*options)[bestSlot][bestOption].Board;
    }
}

int ColoursOf(const ::Board& board) { return DescribeBoard(board).Colours; }

// Colour codes for each level so that each code is in its number of levels:
// every level takes the codes most levels still want (the earlier levels
// the lower codes, ties going low).
bool ShareColourCodes(const std::vector<int>& colours, std::array<int, COLOUR_COUNT + 1> want,
                      std::vector<std::vector<int>>* codes) {
    codes->assign(colours.size(), {});
    for (size_t level = 0; level < colours.size(); ++level) {
        std::vector<int> order;
        for (int c = 1; c <= COLOUR_COUNT; ++c) order.push_back(c);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return want[a] > want[b]; });
        for (int k = 0; k < colours[level]; ++k) {
            if (want[order[k]] == 0) return false;
            --want[order[k]];
            (*codes)[level].push_back(order[k]);
        }
        std::sort((*codes)[level].begin(), (*codes)[level].end());
    }
    return true;
}

// A level's colours renumbered 1, 2, ... in order of their codes.
::Board Renumbered(::Board board) {
    std::array<int, COLOUR_COUNT + 1> number{};
    LevelFacts facts = DescribeBoard(board);
    for (int c = 1, next = 1; c <= COLOUR_COUNT; ++c)
        if (facts.PerColour[c]) number[c] = next++;
    for (int32_t& cell : board)
        if (IsBlock(cell)) cell = number[cell];
    return board;
}

// What a pack's design keeps from level to level: its goals, the boards
// chosen (first the built-in levels', so that no wall layout is like theirs
// nor like another of the pack's) and the draws of its colours.
struct PackPlan {
    explicit PackPlan(uint32_t seed)
        : Goals(PackGoals(seed)),
          Colours(SeedOf(seed, PACK_COLOURS, 0)),
          SearchSeed(SeedOf(seed, PACK_SEARCH, 0)) {  // apart from the table's
        for (int level = 0; level < LEVEL_COUNT; ++level)
            Boards.Boards.push_back(BuiltinBoard(level));
    }

    // The board as the next level, in colours of its own.
    void Take(::Board board) {
        Boards.Boards.push_back(board);
        std::vector<int> codes;
        for (int c = 1; c <= COLOUR_COUNT; ++c) codes.push_back(c);
        Colours.Shuffle(&codes);
        Recolour(&board, codes);
        Levels.push_back(EncodeLevel(board));
    }

    std::vector<LevelGoal> Goals;
    Dice Colours;
    uint64_t SearchSeed;
    Chosen Boards;
    std::vector<std::string> Levels;
};

// Colours per level, 3 to 63: from two to seven all through, ten levels of
// six or more; with the first three's four, each code's number of levels
// adds up to the table's.
constexpr int TABLE_COLOURS[] = {
    3, 3, 2, 2, 2, 3, 3,                    // 3-9
    4, 6, 4, 3, 4, 5, 3, 4, 6, 4, 3,        // 10-20
    3, 5, 4, 6, 2, 4, 4, 3, 7, 4,           // 21-30
    4, 5, 3, 6, 4, 2, 5, 4, 6, 3,           // 31-40
    5, 4, 3, 7, 4, 4, 3, 6, 4, 5, 3, 4, 5,  // 41-53
    4, 4, 4, 6, 4, 5, 3, 4, 6, 4,           // 54-63
};

// Levels with blocks shared out by hand, so that groups run from two to eight.
void AddBigGroups(std::vector<LevelGoal>* goals, int first) {
    for (auto [index, counts] : {std::pair{26, std::vector<int>{5, 5}},
                                 {36, std::vector<int>{8, 4}},
                                 {43, std::vector<int>{7, 4, 3}}})
        (*goals)[index - first].Make.Counts = counts;
}

}  // namespace

const std::vector<Lesson>& Lessons() { return LESSONS; }

std::vector<LevelGoal> TableGoals() {
    static constexpr int OPENING_BLOCKS[] = {10, 8, 4, 6, 6, 10, 8};  // levels 3-9
    std::vector<LevelGoal> goals;
    for (int index = GIVEN_LEVELS; index < LEVEL_COUNT; ++index) {
        LevelGoal g = StageGoal(index, TABLE_COLOURS[index - GIVEN_LEVELS]);
        g.TableLimits = true;
        if (index - GIVEN_LEVELS < int(std::size(OPENING_BLOCKS)))
            g.Make.MinBlocks = g.Make.MaxBlocks = OPENING_BLOCKS[index - GIVEN_LEVELS];
        goals.push_back(g);
    }
    LevelGoal& most = goals[11 - GIVEN_LEVELS];  // 24 blocks: a tight room keeps them few boards
    most.Make.Counts = {4, 4, 4, 4, 4, 4};
    most.Make.MinEmpties = 3;
    most.Make.MaxEmpties = 8;
    most.Make.InGroups = true;
    most.MaxMoves = 14;        // twelve pairs take more moves than the stage's levels
    most.MaxDifficulty = 8.0;  // and more traps
    for (auto [index, figure] : {std::pair{10, TableFigure::BARE},
                                 {5, TableFigure::MOST_EMPTY},
                                 {8, TableFigure::CRAMPED},
                                 {17, TableFigure::RUN_OF_6},
                                 {13, TableFigure::SHORTEST},
                                 {38, TableFigure::RUN_OF_7}})
        Require(&goals[index - GIVEN_LEVELS], figure);
    AddBigGroups(&goals, GIVEN_LEVELS);
    AddChains(&goals);
    AddIdeas(&goals, GIVEN_LEVELS);
    return goals;
}

std::vector<LevelGoal> PackGoals(uint32_t seed) {
    Dice dice(SeedOf(seed, PACK_PLAN, 0));
    std::vector<LevelGoal> goals;
    for (int index = 0; index < LEVEL_COUNT; ++index) {
        const Stage& s = StageOf(index);
        // The table's colours, which keep the colour targets, past the rules.
        int colours =
            index < GIVEN_LEVELS ? dice.Between(1, 2) : TABLE_COLOURS[index - GIVEN_LEVELS];
        goals.push_back(StageGoal(index, std::min(colours, s.MaxBlocks / 2)));
    }
    AddBigGroups(&goals, 0);
    AddChains(&goals);
    AddIdeas(&goals, 0);
    return goals;
}

bool DesignTable(uint32_t seed, std::vector<std::string>* levels, std::string* error,
                 const DesignProgress& progress) {
    std::vector<LevelGoal> goals = TableGoals();
    Chosen chosen;
    size_t givenLength = 0;
    for (int level = 0; level < GIVEN_LEVELS; ++level) {
        chosen.Boards.push_back(BuiltinBoard(level));
        givenLength += std::string(BuiltinLevels[level]).size();
    }
    std::vector<std::vector<Trial>> options(goals.size());
    std::vector<int> pick(goals.size(), 0);
    int64_t tries = 0;
    TrialPool pool(goals, seed, ALTERNATIVES);
    for (size_t s = 0; s < goals.size(); ++s) {
        if (!Search(&pool, s, ALTERNATIVES, chosen, &options[s], &tries)) {
            *error = Failure(goals[s]);
            return false;
        }
        for (int o = 1; o < int(options[s].size()); ++o)
            if (OffTarget(goals[s], options[s][o]) < OffTarget(goals[s], options[s][pick[s]]))
                pick[s] = o;
        chosen.Boards.push_back(options[s][pick[s]].Board);
        if (progress) progress(goals[s].Index, tries);
    }
    if (!FixLength(&options, &pick, &chosen, TABLE_LENGTH - givenLength)) {
        *error = "the lengths cannot be made to add up to " + std::to_string(TABLE_LENGTH);
        return false;
    }
    std::array<int, COLOUR_COUNT + 1> want = TABLE_COLOUR_LEVELS;
    for (int level = 0; level < GIVEN_LEVELS; ++level) {
        LevelFacts facts = DescribeBoard(chosen.Boards[level]);
        for (int c = 1; c <= COLOUR_COUNT; ++c) want[c] -= facts.PerColour[c] > 0;
    }
    std::vector<int> colours;
    for (size_t s = 0; s < goals.size(); ++s)
        colours.push_back(ColoursOf(chosen.Boards[GIVEN_LEVELS + s]));
    std::vector<std::vector<int>> codes;
    if (!ShareColourCodes(colours, want, &codes)) {
        *error = "the colours cannot be shared out as the table's figures say";
        return false;
    }
    levels->assign(BuiltinLevels, BuiltinLevels + GIVEN_LEVELS);
    for (size_t s = 0; s < goals.size(); ++s) {
        ::Board board = Renumbered(chosen.Boards[GIVEN_LEVELS + s]);
        Recolour(&board, codes[s]);
        levels->push_back(EncodeLevel(board));
    }
    return true;
}

bool DesignPack(uint32_t seed, std::vector<std::string>* levels, std::string* error,
                const DesignProgress& progress) {
    PackPlan plan(seed);
    int64_t tries = 0;
    std::vector<Trial> found;
    TrialPool pool(plan.Goals, plan.SearchSeed, 1);
    for (const LevelGoal& goal : plan.Goals) {
        if (!Search(&pool, size_t(goal.Index), 1, plan.Boards, &found, &tries)) {
            *error = Failure(goal);
            return false;
        }
        plan.Take(found[0].Board);
        if (progress) progress(goal.Index, tries);
    }
    *levels = plan.Levels;
    return true;
}

struct PackDesigner::Work {
    explicit Work(uint32_t seed) : Plan(seed) {}
    PackPlan Plan;
    int64_t Trials = 0;  // of the level being made
    int64_t Listed = 0;  // boards listed, at least one a candidate
    std::unique_ptr<Climb> Run;
    std::string Error;
};

PackDesigner::PackDesigner(uint32_t seed) : W(std::make_unique<Work>(seed)) {}
PackDesigner::~PackDesigner() = default;

bool PackDesigner::Step(int64_t boards) {
    Work& w = *W;
    for (int64_t until = w.Listed + boards, made = Levels().size();
         !Done() && w.Listed < until && int64_t(Levels().size()) == made;)
        MeasureOne();
    return Done();
}

void PackDesigner::MeasureOne() {
    Work& w = *W;
    const LevelGoal& goal = w.Plan.Goals[w.Plan.Levels.size()];
    if (!w.Run)
        w.Run = std::make_unique<Climb>(goal, SeedOf(w.Plan.SearchSeed, goal.Index, w.Trials));
    int64_t before = w.Run->Listed;
    bool over = w.Run->Step();
    w.Listed += std::max<int64_t>(w.Run->Listed - before, 1);
    if (!over) return;
    Trial t = w.Run->Result();
    w.Run.reset();
    ++w.Trials;
    if (t.Ok && !w.Plan.Boards.Clashes(t.Board)) {
        w.Plan.Take(t.Board);
        w.Trials = 0;
    } else if (w.Trials == MAX_TRIES) {
        w.Error = Failure(goal);
    }
}

bool PackDesigner::Done() const { return Levels().size() == LEVEL_COUNT || Failed(); }
bool PackDesigner::Failed() const { return !W->Error.empty(); }
const std::string& PackDesigner::Error() const { return W->Error; }
const std::vector<std::string>& PackDesigner::Levels() const { return W->Plan.Levels; }
int64_t PackDesigner::BoardsListed() const { return W->Listed; }
