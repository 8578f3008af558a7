/*
 * Holds a whole set of levels against the design targets. MeasureLevels parses and analyses each
 * string once, and ExpectDesignTargets hands the results to one check per theme, which read the
 * measures and change nothing. Position in the vector is the level's number less one, so the order
 * of the set matters throughout. The size is asserted before the checks run, because some of them
 * index up to LEVEL_COUNT without looking.
 */
#include "tests/solver/design_targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "engine/level_format.h"
#include "solver/design.h"
#include "solver/shapes.h"

namespace {

// Index 10, printed as level 11, is the first that must have a losing first move.
constexpr int CAN_BE_LOST_FROM = 10;  // levels numbered from 0
constexpr int EASY_UNTIL = 4;  // level 5: after it a random player wins half the time at most
constexpr int LAST_TEN = LEVEL_COUNT - 10;
constexpr double GENTLE_DIP = 3.0;  // difficulty below the hardest before
constexpr int LESSON_SOLUTIONS = 3, MOST_SOLUTIONS = 6;

// Takes the mean of the two middle values, which are one and the same when span is odd: a span of
// 16 reads sorted places 7 and 8, a span of 5 reads place 2 twice. The sort works on a copy of the
// slice, so the caller's level order survives. The slice must lie inside values and span must be
// at least 1.
double Median(std::vector<double> values, int from, int span) {
    std::vector<double> part(values.begin() + from, values.begin() + from + span);
    std::sort(part.begin(), part.end());
    return (part[(span - 1) / 2] + part[span / 2]) / 2;
}

// Averages over span levels at a time never fall.
void ExpectRisingAverages(const std::vector<double>& values, int span, const char* what) {
    // Neighbouring blocks are compared through their sums, which order like averages because both
    // have span values. With a span of 8 the first comparison is levels 9 to 16 against 1 to 8; a
    // tail shorter than span is left out.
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
        // Leaves this function at the first incomplete analysis, since its figures could not be
        // judged; the other checks still run.
        ASSERT_TRUE(a.Complete) << "level " << i + 1;
        EXPECT_GE(a.FewestMoves, 2) << "level " << i + 1 << " is solved in one move";
        EXPECT_LE(a.FewestMoves, 14) << "level " << i + 1;
        if (i > EASY_UNTIL) {
            EXPECT_LE(a.WinChance, 0.5) << "level " << i + 1 << " is won at random";
        }
        if (i < CAN_BE_LOST_FROM) continue;
        EXPECT_GE(a.LosingFirstMoves, 1) << "level " << i + 1 << " has no losing first move";
        EXPECT_LE(a.ShortestSolutions, MOST_SOLUTIONS) << "level " << i + 1;
        losing.push_back(a.LosingShare());
    }
    // Only the middle element needs its sorted place. For an even count this is the upper of the
    // two middle ones: 64 levels leave 54 shares, and index 27 is the 28th smallest. The list must
    // not be empty.
    std::nth_element(losing.begin(), losing.begin() + losing.size() / 2, losing.end());
    EXPECT_GE(losing[losing.size() / 2], 0.4) << "median share of losing first moves";
}

// Each lesson's idea is first needed at its level; the first lesson after
// the rules has few solutions and can be lost.
void ExpectLessons(const std::vector<MeasuredLevel>& levels) {
    for (const Lesson& lesson : Lessons()) {
        auto first = std::find_if(levels.begin(), levels.end(), [&](const MeasuredLevel& l) {
            return (l.Analysis.NeededIdeas & lesson.Idea) != 0;
        });
        // When no level needs the idea, first is the end and the distance is the size of the set,
        // so a missing idea fails here too.
        EXPECT_EQ(first - levels.begin(), lesson.Index)
            << IdeaNames(lesson.Idea) << " is first needed in level " << first - levels.begin() + 1;
    }
    const LevelAnalysis& pullOut = levels[Lessons()[1].Index].Analysis;
    EXPECT_LE(pullOut.ShortestSolutions, LESSON_SOLUTIONS);
    EXPECT_GE(pullOut.LosingFirstMoves, 1);
}

// Chains in many levels, made in many ways, none in more than three.
void ExpectVariedChains(const std::vector<MeasuredLevel>& levels) {
    std::map<ChainKind, int> kinds;
    for (const MeasuredLevel& l : levels)
        if (l.Analysis.NeededIdeas & IDEA_CHAIN) ++kinds[l.Analysis.Motif.Kind];
    int chains = 0;
    for (auto [kind, count] : kinds) {
        // A level flagged as needing a chain must also have had its chain classified.
        EXPECT_NE(kind, ChainKind::NONE);
        EXPECT_LE(count, 3) << "levels whose chain is a " << ChainKindName(kind);
        chains += count;
    }
    EXPECT_GE(chains, 8) << "levels whose every shortest solution makes a chain";
    EXPECT_GE(kinds.size(), 5u) << "kinds of chain";
}

// From two colours to seven all through the set, groups of two to eight.
void ExpectColours(const std::vector<MeasuredLevel>& levels) {
    int many = 0, groups = 0, large = 0, least = COLOUR_COUNT, most = 0;
    for (const MeasuredLevel& l : levels) {
        LevelFacts facts = DescribeBoard(l.Board);
        many += facts.Colours >= 6;
        for (int c = 1; c <= COLOUR_COUNT; ++c) {
            // A colour the board lacks is skipped, or its zero would become the least group size.
            if (!facts.PerColour[c]) continue;
            ++groups;
            large += facts.PerColour[c] >= 3;
            least = std::min(least, facts.PerColour[c]);
            most = std::max(most, facts.PerColour[c]);
        }
    }
    EXPECT_GE(many, 8) << "levels of six colours or more";
    // Whole-number form of a share of at least 45 percent, free of rounding: 20 groups need 9
    // large ones, as 900 is not below 900.
    EXPECT_GE(100 * large, 45 * groups) << large << " of " << groups << " colours of three or more";
    // Equality demands that a pair and a group of eight really occur, besides bounding the sizes.
    EXPECT_EQ(least, 2);
    EXPECT_EQ(most, 8);
}

// Designed levels look made, not left over: no sealed pocket, no block on a
// post in the air, no walls like another level's, mirrored or not.
void ExpectCleanShapes(const std::vector<MeasuredLevel>& levels, int designedFrom) {
    std::set<Shape> shapes;
    for (size_t i = 0; i < levels.size(); ++i) {
        shapes.insert(ClassifyShape(levels[i].Board));
        if (int(i) >= designedFrom) {
            EXPECT_EQ(levels[i].Analysis.Pockets, 0) << "level " << i + 1;
            EXPECT_EQ(levels[i].Analysis.Floating, 0) << "level " << i + 1;
        }
        // Starting at i + 1 visits each pair once and keeps a level from being compared with
        // itself. Given levels take part here, though they are excused from the two checks above.
        for (size_t j = i + 1; j < levels.size(); ++j)
            EXPECT_LT(WallOverlap(levels[i].Board, levels[j].Board), 0.7)
                << "the walls of levels " << i + 1 << " and " << j + 1;
    }
    EXPECT_GE(shapes.size(), 4u);
}

// Harder and harder with gentle dips, the last ten the hardest of all and
// long.
void ExpectRisingDifficulty(const std::vector<MeasuredLevel>& levels) {
    std::vector<double> difficulty, moves;
    for (const MeasuredLevel& l : levels) {
        difficulty.push_back(Difficulty(l.Analysis));
        moves.push_back(l.Analysis.FewestMoves);
    }
    // The bar is fixed before the loop: each of the last ten must beat all the earlier levels, but
    // they may come in any order among themselves.
    double before = *std::max_element(difficulty.begin(), difficulty.begin() + LAST_TEN);
    for (int i = LAST_TEN; i < LEVEL_COUNT; ++i) {
        EXPECT_GT(difficulty[i], before) << "level " << i + 1 << " is not among the hardest";
        EXPECT_GE(moves[i], 8) << "level " << i + 1 << " is short for the last ten";
    }
    double hardest = 0;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        // Compared before hardest takes in this level, so the dip is measured from earlier levels
        // only. After a hardest of 20, a 17 passes and a 16.9 fails.
        EXPECT_GE(difficulty[i], hardest - GENTLE_DIP) << "level " << i + 1 << " dips too far";
        hardest = std::max(hardest, difficulty[i]);
    }
    ExpectRisingAverages(difficulty, 8, "difficulty");
    // Median reads a full 16 values from each start, so LEVEL_COUNT has to be a multiple of 16.
    for (int from = 16; from < LEVEL_COUNT; from += 16)
        EXPECT_GE(Median(moves, from, 16), Median(moves, from - 16, 16))
            << "fewest moves fall at level " << from + 1;
}

}  // namespace

::Board ParseBoard(const std::string& level) {
    ::Board board{};
    std::string error;
    // A fatal assertion cannot be used in a function that returns a value, so after a failure the
    // caller still gets a board and carries on.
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

void ExpectDesignTargets(const std::vector<MeasuredLevel>& levels, int designedFrom) {
    ASSERT_EQ(levels.size(), size_t(LEVEL_COUNT));
    ExpectSolvedAsDesigned(levels);
    ExpectLessons(levels);
    ExpectVariedChains(levels);
    ExpectColours(levels);
    ExpectCleanShapes(levels, designedFrom);
    ExpectRisingDifficulty(levels);
}
