#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/analyse.h"
#include "solver/solver.h"
#include "tests/solver/design_targets.h"

namespace {

struct Case {
    const char* Name;
    const char* Level;
    int Moves;
    int64_t Solutions;
    ChainUse Chain;
    uint16_t Needs;
};

class KnownLevel : public testing::TestWithParam<Case> {};

TEST_P(KnownLevel, HasItsMovesSolutionsChainAndIdeas) {
    const Case& c = GetParam();
    LevelAnalysis a = AnalyseBoard(ParseBoard(c.Level));
    ASSERT_TRUE(a.Complete);
    EXPECT_EQ(a.FewestMoves, c.Moves);
    EXPECT_EQ(a.ShortestSolutions, c.Solutions);
    EXPECT_EQ(a.Chain, c.Chain) << ChainName(a.Chain);
    EXPECT_EQ(a.NeededIdeas, c.Needs) << IdeaNames(a.NeededIdeas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownLevel,
    testing::Values(
        // a at (2,5) drops onto a at (1,7), b at (6,5) onto b at (7,7): two
        // moves in either order, two sequences of boards.
        Case{"IndependentMovesInEachOrder",
             "9/1#######1/1#######1/1#######1/1#######1/1#a###b#1/1#1###1#1/1a1###1b1/9", 2, 2,
             ChainUse::NONE, 0},
        // Three of a colour: the second level, which teaches it.
        Case{"Triple", "9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9", 2,
             1, ChainUse::NONE, IDEA_TRIPLE},
        // The lower b slides from under the upper one, which falls on a,
        // while the slid one meets the third b: two colours at once.
        Case{"PullOut", "9/1#######1/1#######1/4####1/1#######1/1#1b#1##1/1#1a#1##1/1#1ba1##1/9", 1,
             1, ChainUse::NONE, IDEA_PULL | IDEA_DOUBLE},
        // The upper a waits in the pit at (2,6) until b is out of the way.
        Case{"Parking", "9/1#######1/1#######1/1#######1/1a##1###1/2#a2#b1/2#3b2/9/9", 3, 6,
             ChainUse::NONE, IDEA_PARK},
        // The lock: moving c drops b beside b, and the top a onto the lower a.
        Case{"ChainNeeded", "9/1#######1/1#######1/1#######1/3#1###1/2ab1###1/2bc####1/2a2#c#1/9",
             1, 1, ChainUse::NEEDED, IDEA_PULL | IDEA_CHAIN},
        Case{"ChainShortens",
             "9/1#######1/1#######1/1#######1/1#####a#1/1#####b#1/1##2#a#1/1##2cbc1/9", 2, 1,
             ChainUse::SHORTENS, IDEA_CHAIN},
        Case{"ChainOptional", "9/1#######1/1#######1/1#######1/1###b4/1a#a5/3b5/9/9", 2, 2,
             ChainUse::OPTIONAL, 0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

// The reachable boards again, by the engine's own moves, and the random
// player's chance by plain sweeps over all of them: none of the analyser's
// shortcuts (its own moves, groups, eliminations).
struct Reference {
    int64_t Boards = 0;
    int64_t Dead = 0;
    double Chance = 0;
};

bool Lone(const ::Board& board) {
    std::map<int32_t, int> counts;
    for (int32_t code : board)
        if (IsBlock(code)) ++counts[code];
    return std::any_of(counts.begin(), counts.end(), [](auto& c) { return c.second == 1; });
}

Reference ReferenceOf(const ::Board& start) {
    std::map<::Board, int> index{{start, 0}};
    std::vector<::Board> boards{start};
    std::vector<std::vector<int>> next(1);
    std::vector<Successor> moves;
    for (size_t b = 0; b < boards.size(); ++b) {
        if (CountBlocks(boards[b]) == 0 || Lone(boards[b])) continue;
        PlayerMoves(boards[b], &moves);
        for (const Successor& m : moves) {
            auto [it, added] = index.insert({m.After, int(boards.size())});
            if (added) {
                boards.push_back(m.After);
                next.emplace_back();
            }
            next[b].push_back(it->second);
        }
    }
    std::vector<bool> lone, cleared;
    for (const ::Board& board : boards) {
        lone.push_back(Lone(board));
        cleared.push_back(CountBlocks(board) == 0);
    }
    std::vector<double> chance(boards.size(), 0);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t b = 0; b < boards.size(); ++b) {
            double sum = cleared[b] ? 1 : 0;
            int choices = 0;
            for (int to : next[b]) {
                if (lone[to]) continue;
                sum += chance[to];
                ++choices;
            }
            double value = choices ? sum / choices : sum;
            changed |= std::fabs(value - chance[b]) > 1e-15;
            chance[b] = value;
        }
    }
    std::vector<bool> wins = cleared;
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t b = 0; b < boards.size(); ++b) {
            bool w = wins[b] ||
                     std::any_of(next[b].begin(), next[b].end(), [&](int to) { return wins[to]; });
            changed |= w != wins[b];
            wins[b] = w;
        }
    }
    return {int64_t(boards.size()), std::count(wins.begin(), wins.end(), false), chance[0]};
}

TEST(AnalyseBoard, AgreesWithPlainSweepsOverTheEnginesMoves) {
    std::vector<::Board> boards = {
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#a###b#1/1#1###1#1/1a1###1b1/9"),
        // Two blocks that can pass each other back and forth for ever.
        ParseBoard("9/9/9/9/9/9/9/1a###a3/9"),
        // Boards that lead back to each other by the thousand: the chance
        // comes from the two bounds' sweeps, not from elimination.
        ParseBoard("9/1###b###1/1###a###1/1##6/1#######1/5###1/1#######1/1###ba##1/9"),
    };
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        ::Board board = ParseBoard(BuiltinLevels[level]);
        if (AnalyseBoard(board, 800).Complete) boards.push_back(board);
    }
    ASSERT_GT(boards.size(), 15u);
    for (const ::Board& board : boards) {
        LevelAnalysis a = AnalyseBoard(board);
        Reference r = ReferenceOf(board);
        EXPECT_EQ(a.Boards, r.Boards) << EncodeLevel(board);
        EXPECT_EQ(a.DeadBoards, r.Dead) << EncodeLevel(board);
        EXPECT_NEAR(a.WinChance, r.Chance, 1e-9 * std::max(r.Chance, 1e-6)) << EncodeLevel(board);
        EXPECT_LE(a.WinChanceError, 1e-9 * a.WinChance) << EncodeLevel(board);
    }
}

// The measures of how a level feels, each on a level small enough to see.
TEST(AnalyseBoard, CountsCounterIntuitiveMovesPlanningAndTraps) {
    // The lower b has to be slid from under the a's, away from its partner
    // above, while other moves would not part any colour; the board shows
    // progress only a move later.
    ::Board away = ParseBoard("9/1#######1/1#######1/4####1/1a##a###1/1b#6/1a#b#a##1/1b#3#2/9");
    LevelAnalysis a = AnalyseBoard(away);
    EXPECT_EQ(a.FewestMoves, 4);
    EXPECT_EQ(a.CounterMoves, 1);
    EXPECT_EQ(a.PlanningDepth, 2);
    EXPECT_TRUE(a.NeededIdeas & IDEA_AWAY);
    EXPECT_EQ(a.LosingAlong, (std::vector<int>{5, 1, 1, 1}));
    EXPECT_EQ(a.Traps, 7);
    EXPECT_EQ(CountBlocks(ReplayMoves(away, a.Solution)), 0);
    // The first level: its block has to go right, away from its partner,
    // but so does every other move, so that is no surprise.
    LevelAnalysis first = AnalyseBoard(ParseBoard(BuiltinLevels[0]));
    EXPECT_EQ(first.CounterMoves, 0);
    EXPECT_EQ(first.PlanningDepth, 2);
    EXPECT_EQ(first.Traps, 0);
    EXPECT_EQ(Difficulty(first), 2 * 0 + 2 + 4 / 2.0 + 0);
}

TEST(AnalyseBoard, CountsSealedPocketsAndBlocksStandingInTheAir) {
    // (5,7) is walled on three sides and roofed; (7,7) is open above.
    LevelAnalysis pit = AnalyseBoard(
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1####1##1/1a#a1#1#1/9"));
    EXPECT_EQ(pit.Pockets, 1);
    EXPECT_EQ(pit.Floating, 0);
    // b on a on a lone post at (4,5), nothing beside any of them.
    LevelAnalysis post = AnalyseBoard(
        ParseBoard("9/1#######1/1#######1/1###b###1/1###a###1/1###1###1/1#######1/1a#####b1/9"));
    EXPECT_EQ(post.Floating, 2);
    EXPECT_EQ(post.Pockets, 0);
}

// Each mechanism's chain, as the detector tells it from the first shortest
// solution.
TEST(DetectChain, NamesTheMechanismAndTheBlocksOfEachRound) {
    struct Chain {
        const char* Level;
        ChainKind Kind;
        const char* Shape;
    };
    const Chain chains[] = {
        // Moving c drops b beside b, then the top a onto the lower a.
        {"9/1#######1/1#######1/1#######1/3#1###1/2ab1###1/2bc####1/2a2#c#1/9", ChainKind::PULL_OUT,
         "2+2"},
        // c drops in beside c; the column above falls beside both partners.
        {"9/1#######1/1#####d#1/1###1a1#1/1##1ab#c1/1##1bc#2/1##6/1#d#d##d1/9", ChainKind::DOUBLE,
         "2+4"},
        // b falls onto b, then a through the walled column onto a.
        {"9/1#######1/1#####d#1/1###1d1a1/1#d#3b1/1#1dc##c1/1#5b1/7a1/9", ChainKind::THREE_STAGE,
         "2+2+2"},
        {"9/1#######1/1#######1/1#######1/2c####d1/4##3/4cd3/9/9", ChainKind::NONE, ""},
    };
    for (const Chain& c : chains) {
        ::Board board = ParseBoard(c.Level);
        LevelAnalysis a = AnalyseBoard(board);
        ASSERT_GE(a.FewestMoves, 0) << c.Level;
        EXPECT_EQ(a.Motif.Kind, c.Kind) << c.Level << ": " << ChainKindName(a.Motif.Kind);
        EXPECT_EQ(a.Motif.Shape(), c.Shape) << c.Level;
        EXPECT_EQ(int(a.Motif.Cells.size()),
                  std::accumulate(a.Motif.RoundSizes.begin(), a.Motif.RoundSizes.end(), 0));
    }
}

TEST(AnalyseBoard, CountsFirstMovesByTheBoardsTheyLeave) {
    ::Board board = ParseBoard(BuiltinLevels[1]);
    std::vector<Successor> first;
    PlayerMoves(board, &first);
    std::set<::Board> after;
    int losing = 0;
    for (const Successor& s : first) {
        if (!after.insert(s.After).second) continue;
        losing += Lone(s.After) || SolveBoard(s.After).Status != SolveStatus::Solved;
    }
    LevelAnalysis a = AnalyseBoard(board);
    EXPECT_LT(after.size(), first.size()) << "the case needs two aims that leave one board";
    EXPECT_EQ(a.FirstMoves, int(after.size()));
    EXPECT_EQ(a.LosingFirstMoves, losing);
    EXPECT_EQ(a.FewestMoves, int(SolveBoard(board).Moves.size()));
}

TEST(AnalyseBoard, ReportsALevelThatCannotBeWonOrIsTooBig) {
    LevelAnalysis stuck = AnalyseBoard(
        ParseBoard("9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a##1a##1/9"));
    ASSERT_TRUE(stuck.Complete);
    EXPECT_EQ(stuck.FewestMoves, -1);
    EXPECT_EQ(stuck.DeadBoards, stuck.Boards);
    EXPECT_EQ(stuck.LosingFirstMoves, stuck.FirstMoves);
    EXPECT_EQ(stuck.WinChance, 0);

    LevelAnalysis cut = AnalyseBoard(ParseBoard(BuiltinLevels[63]), 50);
    EXPECT_FALSE(cut.Complete);
}

TEST(AnalyseBoard, TellsHowManyBoardsItHasListed) {
    std::vector<int64_t> heard;
    // Open under a shelf, four colours: some 73,000 boards.
    ::Board open = ParseBoard("9/1####cdb1/1####4/1#####3/1######2/1##a####1/1c#c####1/2#ad#bc1/9");
    LevelAnalysis a = AnalyseBoard(open, 0, [&](int64_t listed) { heard.push_back(listed); });
    ASSERT_TRUE(a.Complete);
    ASSERT_FALSE(heard.empty()) << a.Boards << " boards";
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_LE(heard.back(), a.Boards);
}

}  // namespace
