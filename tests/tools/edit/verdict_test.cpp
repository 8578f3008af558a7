// The editor's verdict: the pack format's refusal, the game's warnings, and
// zolt-solve --analyse's own JSON for a board it can measure.

#include <gtest/gtest.h>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/analyse.h"
#include "tools/edit/verdict.h"
#include "tools/solve/report.h"

namespace {

TEST(EditorVerdict, RefusesWarnsOrMeasuresAsZoltSolveDoes) {
    // The analysis line is the very JSON zolt-solve prints.
    std::string level = BuiltinLevels[1];
    EXPECT_EQ(EditorVerdict(level),
              "analysis\t" + AnalysisJson(-1, AnalyseBoard(BuiltinBoard(1))) + "\n");
    EXPECT_EQ(EditorVerdict("9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/8#"),
              "refused\tborder cell (8,8) is not a wall\n");
    // A lone block and a block in the air: warned, then measured all the same.
    std::string flawed =
        "9/1#######1/1#######1/1#######1/1####a##1/1#######1/1#######1/1a#b####1/9";
    std::string verdict = EditorVerdict(flawed);
    EXPECT_EQ(verdict.rfind("warning\tnot settled as written", 0), 0u) << verdict;
    EXPECT_NE(verdict.find("warning\tcolour 2 has a single block, so the level cannot be solved\n"),
              std::string::npos);
    EXPECT_NE(verdict.find("analysis\t{\"complete\":true,"), std::string::npos) << verdict;
    EXPECT_NE(verdict.find("\"solvable\":false"), std::string::npos);
    // Past the limit the analysis gives up, as zolt-solve's does.
    EXPECT_EQ(EditorVerdict(level, 5), "analysis\t{\"complete\":false}\n");
}

}  // namespace
