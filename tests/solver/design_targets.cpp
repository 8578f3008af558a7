#include "tests/solver/design_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/level_format.h"
#include "solver/shapes.h"

namespace {

constexpr int CAN_BE_LOST_FROM = 10;  // levels numbered from 0
constexpr int BELOW_A_TENTH_FROM = 15;
constexpr int BELOW_A_HUNDREDTH_FROM = 40;
constexpr int LAST_TEN = LEVEL_COUNT - 10;
constexpr double GENTLE_DIP = 0.75;  // decades of difficulty below the hardest before

double Median(std::vector<double> values, int from, int span) {
    std::vector<double> part(values.begin() + from, values.begin() + from + span);
    std::sort(part.begin(), part.end());
    return (part[(span - 1) / 2] + part[span / 2]) / 2;
}

// Averages over span levels at a time never fall.
void ExpectRisingAverages(const std::vector<double>& values, int span, const char* what) {
    for (int from = span; from + span <= int(values.size()); from += span) {
        auto sum = [&](int start) {
            return std::accumulate(values.begin() + start, values.begin() + start + span, 0.0);
        };
        EXPECT_GE(sum(from), sum(from - span)) << what << " falls at level " << from + 1;
    }
}

void ExpectSolvedAsDesigned(const std::vector<MeasuredLevel>& levels) {
    std::vector<double> losing;
    for (int i = 0; i < int(levels.size()); ++i) {
        const LevelAnalysis& a = levels[i].Analysis;
        ASSERT_TRUE(a.Complete) << "level " << i + 1;
        EXPECT_GE(a.FewestMoves, 2) << "level " << i + 1 << " is solved in one move";
        EXPECT_LE(a.FewestMoves, 14) << "level " << i + 1;
        if (i < CAN_BE_LOST_FROM) continue;
        EXPECT_GE(a.LosingFirstMoves, 1) << "level " << i + 1 << " has no losing first move";
        EXPECT_LE(a.ShortestSolutions, 3) << "level " << i + 1;
        losing.push_back(a.LosingShare());
        EXPECT_LT(a.WinChance, i >= BELOW_A_HUNDREDTH_FROM ? 0.01
                               : i >= BELOW_A_TENTH_FROM   ? 0.1
                                                           : 1.0)
            << "level " << i + 1;
    }
    std::nth_element(losing.begin(), losing.begin() + losing.size() / 2, losing.end());
    EXPECT_GE(losing[losing.size() / 2], 0.4) << "median share of losing first moves";
}

// Each idea is first needed in an easy level, before any hard one needs it.
void ExpectIdeasMetEarly(const std::vector<MeasuredLevel>& levels) {
    for (uint8_t idea : {IDEA_TRIPLE, IDEA_PULL, IDEA_PARK, IDEA_CHAIN}) {
        auto first = std::find_if(levels.begin(), levels.end(), [&](const MeasuredLevel& l) {
            return l.Analysis.NeededIdeas & idea;
        });
        ASSERT_NE(first, levels.end()) << IdeaNames(idea) << " is never needed";
        EXPECT_GE(first->Analysis.WinChance, 0.1)
            << IdeaNames(idea) << " is first needed in level " << first - levels.begin() + 1
            << ", which is not easy";
    }
    int chains = int(std::count_if(levels.begin(), levels.end(), [](const MeasuredLevel& l) {
        return l.Analysis.Chain == ChainUse::NEEDED;
    }));
    EXPECT_GE(chains, 8) << "levels that need a chain reaction";
}

void ExpectVariedShapes(const std::vector<MeasuredLevel>& levels) {
    std::set<Shape> shapes;
    for (const MeasuredLevel& l : levels) shapes.insert(ClassifyShape(l.Board));
    EXPECT_GE(shapes.size(), 4u);
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j)
            EXPECT_LT(WallOverlap(levels[i].Board, levels[j].Board), 0.7)
                << "the walls of levels " << i + 1 << " and " << j + 1;
}

// Harder and harder with gentle dips, the last ten the hardest of all.
void ExpectRisingDifficulty(const std::vector<MeasuredLevel>& levels) {
    std::vector<double> difficulty, moves;
    for (const MeasuredLevel& l : levels) {
        difficulty.push_back(Difficulty(l.Analysis));
        moves.push_back(l.Analysis.FewestMoves);
    }
    double before = *std::max_element(difficulty.begin(), difficulty.begin() + LAST_TEN);
    for (int i = LAST_TEN; i < LEVEL_COUNT; ++i)
        EXPECT_GT(difficulty[i], before) << "level " << i + 1 << " is not among the hardest";
    double hardest = 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        EXPECT_GE(difficulty[i], hardest - GENTLE_DIP) << "level " << i + 1 << " dips too far";
        hardest = std::max(hardest, difficulty[i]);
    }
    ExpectRisingAverages(difficulty, 8, "difficulty");
    // The fewest moves rise too, by the middle of each quarter: difficulty
    // is not length, and a long level here and there is no fault.
    for (int from = 16; from < LEVEL_COUNT; from += 16)
        EXPECT_GE(Median(moves, from, 16), Median(moves, from - 16, 16))
            << "fewest moves fall at level " << from + 1;
}

}  // namespace

::Board ParseBoard(const std::string& level) {
    ::Board board{};
    std::string error;
    EXPECT_TRUE(ParseLevelString(level.c_str(), &board, &error)) << level << ": " << error;
    return board;
}

std::vector<MeasuredLevel> MeasureLevels(const std::vector<std::string>& levels) {
    std::vector<MeasuredLevel> measured(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        measured[i].Board = ParseBoard(levels[i]);
        measured[i].Analysis = AnalyseBoard(measured[i].Board, 1'000'000);
    }
    return measured;
}

double Difficulty(const LevelAnalysis& a) { return -std::log10(a.WinChance); }

void ExpectDesignTargets(const std::vector<MeasuredLevel>& levels) {
    ASSERT_EQ(levels.size(), size_t(LEVEL_COUNT));
    ExpectSolvedAsDesigned(levels);
    ExpectIdeasMetEarly(levels);
    ExpectVariedShapes(levels);
    ExpectRisingDifficulty(levels);
}
