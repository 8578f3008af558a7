/*
 * Runs the built zolt-solve program through the shell and checks its exit code and what it writes
 * to each stream. Solve sends both streams to temporary files and returns them in an Outcome;
 * PackFile writes the packs the program is to read, and PackLevels splits its output into lines.
 * Throughout, exit 0 means success, 1 a level that cannot be solved, 2 refused input, and 3 a run
 * stopped by a limit before it had an answer.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/shapes.h"
#include "solver/solver.h"
#include "tests/solver/design_targets.h"

namespace {

// Exit is -1 when the shell did not end by a normal exit, a value no test expects, so such a run
// fails its check.
struct Outcome {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs zolt-solve with args (already quoted for the shell), after the shell
// commands of before.
Outcome Solve(const std::string& args, const std::string& before = "") {
    // Per process: ctest runs the tests of this file side by side.
    std::string stem = testing::TempDir() + "zolt_solve_" + std::to_string(getpid());
    // Later calls in the same process reuse these two names, so calls to Solve must follow one
    // another and not overlap.
    std::string out = stem + ".out";
    std::string err = stem + ".err";
    // before is put in front as it stands and must bring its own separator, as in "ulimit -v
    // 400000 && ". The redirections apply to zolt-solve alone.
    std::string command =
        before + std::string(ZOLT_SOLVE_PROGRAM) + " " + args + " >" + out + " 2>" + err;
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux exit 2 arrives as 512, so the
    // macros have to unpack it. Both files are read here, before they are removed.
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return outcome;
}

// The single quotes are for the shell. Slashes part the rows; a digit is a run of that many wall
// cells, # an empty cell and a letter a block. So 1######b1 is a wall, six empty cells, a block at
// column 7 and a wall.
const char* const LEVEL_2 =
    "'9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9'";

TEST(SolveProgram, TurnsBadInputAwayNamingWhatIsWrong) {
    // Says is a fragment to be found in the message, not the whole of it.
    struct Case {
        std::string Args;
        const char* Says;
    };
    // Rows are counted from 0 in the messages: the fourth row of the second case, 1######1, adds
    // up to 1 + 6 + 1 = 8 cells and is reported as row 3. The limit ' 5' is quoted so that its
    // leading space reaches the program.
    const Case cases[] = {
        {"'9/1#######1/1###x###1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9'",
         "unexpected character 'x'"},
        {"'9/1#######1/1#######1/1######1/1#######1/1#######1/1#######1/1a####a#1/9'",
         "row 3 has 8 cells"},
        {"'9/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9'", "8 rows"},
        {"'9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9/9'",
         "more than 9 rows"},
        {"'9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/#a####a#1/9'",
         "border cell (0,7)"},
        {"", "no level given"},
        {"--all --bogus", "unknown option '--bogus'"},
        {"--all --all", "--all given twice"},
        {"--limit", "--limit needs a value"},
        {"--limit x --all", "--limit takes a whole number from 0 to 1000000000000, not 'x'"},
        {"--limit 1e6 --all", "not '1e6'"},
        {"--limit -5 --all", "not '-5'"},
        {"--limit ' 5' --all", "not ' 5'"},
        {"--limit 99999999999999999999 --all", "not '99999999999999999999'"},
        {std::string("--all ") + LEVEL_2, "--all or a level, not both"},
        {std::string(LEVEL_2) + " " + LEVEL_2, "one level at a time"},
        {"--markdown --json --all", "--markdown goes with --all alone"},
        {"--fewest --markdown --all", "--fewest goes with --all alone"},
        {std::string("--tries 5 ") + LEVEL_2, "--tries does not go with a level"},
        {"--analyse --pack 3", "--analyse does not go with --pack"},
        {"--pack abc", "--pack takes a whole number from 0 to 4294967295, not 'abc'"},
        {"--table 4294967296", "not '4294967296'"},
        {"--generate 1 --blocks 4 --colours 12 --moves 2-4 --tries abc",
         "--tries takes a whole number from 1 to 10000000, not 'abc'"},
        {"--generate 1 --blocks 4 --colours 12 --moves 2-4 --tries 0", "not '0'"},
        {"--generate 1 --blocks 4 --colours 12", "--generate needs --moves"},
        {"--generate 1 --blocks 3 --colours 12 --moves 2-4", "--blocks 3 is too few for 2 colours"},
        {"--generate 1 --blocks 4 --colours 11 --moves 2-4", "not '11'"},
        {"--generate 1 --blocks 4 --colours 19 --moves 2-4", "not '19'"},
        {"--generate 1 --blocks 4 --colours 12 --moves 4", "--moves takes a range like 3-6"},
        {"--generate 1 --blocks 4 --colours 12 --moves 5-2", "not '5-2'"},
        {"--generate 1 --blocks 4 --colours 12 --moves 2-4 --shape round",
         "--shape takes one of open, steps, pits, shelves, corridors, trays, ledges, not 'round'"},
        {"--generate 1 --blocks 4 --colours 12 --moves 2-4 --lock", "--lock needs three colours"},
        {"--generate 1 --blocks 4 --colour 12", "unknown option '--colour'"},
        {"--memory 0 --analyse --all", "--memory takes a whole number from 1 to 1048576, not '0'"},
        {std::string("--memory 64 ") + LEVEL_2, "--memory does not go with a level"},
    };
    for (const Case& c : cases) {
        Outcome run = Solve(c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Args;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << c.Args << " said: " << run.Err;
        // Exactly one line of error text, so no usage text may follow it.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        // A refusal leaves standard output empty, so a caller that reads results from there gets
        // none.
        EXPECT_TRUE(run.Out.empty()) << c.Args;
    }
}

TEST(SolveProgram, ReportsASolutionOrItsAbsence) {
    // The first move takes the block from (1,7) to (4,7). The second goes from (7,5) to (5,5) and
    // falls to (5,7), which lines up three with the block already at (6,7).
    Outcome solved = Solve(LEVEL_2);
    EXPECT_EQ(solved.Exit, 0);
    EXPECT_EQ(solved.Out,
              "Cells are (column, row), counted from 0 at the top left.\n"
              "Level: solvable in 2 moves, 5 states explored\n"
              "  1. block at (1,7) right 3\n"
              "  2. block at (7,5) left 2\n");

    Outcome json = Solve(std::string("--json ") + LEVEL_2);
    EXPECT_EQ(json.Out,
              "{\"solvable\":true,\"moves\":2,\"states\":5,\"solution\":["
              "{\"col\":1,\"row\":7,\"dir\":\"right\",\"columns\":3},"
              "{\"col\":7,\"row\":5,\"dir\":\"left\",\"columns\":2}]}\n");

    // The two blocks of the bottom row are parted by a wall at column 4 and cannot climb over it,
    // so the search ends with a proof that there is no solution.
    Outcome stuck =
        Solve("--json '9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a##1a##1/9'");
    EXPECT_EQ(stuck.Exit, 1);
    EXPECT_NE(stuck.Out.find("\"solvable\":false"), std::string::npos) << stuck.Out;

    // Five boards prove it; stopping after two proves nothing either way.
    Outcome cut = Solve(std::string("--limit 2 ") + LEVEL_2);
    // 3 and not 1: an unfinished search must not pass for a proof that the level cannot be solved.
    EXPECT_EQ(cut.Exit, 3);
    EXPECT_NE(cut.Out.find("Level: gave up, 2 states explored"), std::string::npos) << cut.Out;
}

TEST(SolveProgram, AnalysesALevel) {
    // The analysis covers all 32 boards, where the solver above stopped after 5. The percentages
    // are rounded: 2 of 9 is 22.2, shown as 22, and 11 of 32 is 34.4, shown as 34.
    Outcome text = Solve(std::string("--analyse ") + LEVEL_2);
    EXPECT_EQ(text.Exit, 0);
    EXPECT_EQ(text.Out,
              "Level: 2 moves, 1 shortest solution, 32 boards\n"
              "  losing first moves: 2 of 9 (22 %)\n"
              "  dead boards: 11 (34 %)\n"
              "  a random player wins: 0.50\n"
              "  chain reaction: none\n"
              "  every shortest solution uses: triple\n"
              "  counter-intuitive moves: 0, planning depth 1, traps 3 (2 1 along the first "
              "solution)\n"
              "  sealed pockets: 0, floating blocks: 0\n"
              "  difficulty: 2.75\n");

    // Holds the figures of the text report and some it leaves out, such as solutionsCapped and
    // winChanceError. The whole line is compared, so a renamed, added or reordered field fails
    // here.
    Outcome json = Solve(std::string("--analyse --json ") + LEVEL_2);
    EXPECT_EQ(json.Out,
              "{\"complete\":true,\"boards\":32,\"solvable\":true,\"moves\":2,\"solutions\":1,"
              "\"solutionsCapped\":false,\"firstMoves\":9,\"losingFirstMoves\":2,"
              "\"deadBoards\":11,\"winChance\":0.5,\"chain\":\"none\",\"needs\":[\"triple\"],"
              "\"uses\":[\"triple\"],\"counterMoves\":0,\"planningDepth\":1,\"traps\":3,"
              "\"losingAlong\":[2,1],\"motif\":\"none\",\"motifShape\":\"\",\"difficulty\":2.75,"
              "\"winChanceError\":0,\"pockets\":0,\"floating\":0}\n");

    // 5 is below the 32 boards of this level. No partial figures are printed, since they would
    // describe only the part explored.
    Outcome cut = Solve(std::string("--analyse --limit 5 ") + LEVEL_2);
    EXPECT_EQ(cut.Exit, 3);
    EXPECT_EQ(cut.Out, "Level: gave up, more than the limit of boards\n");

    Outcome all = Solve("--analyse --all --json");
    EXPECT_EQ(all.Exit, 0);
    // One line of JSON for each built-in level, with nothing before or after.
    EXPECT_EQ(std::count(all.Out.begin(), all.Out.end(), '\n'), LEVEL_COUNT);
}

// Listing every board of this one would take gigabytes.
const char* const DENSE =
    "'9/1#######1/1#######1/1#a#b#c#1/1b#c#d#e1/1cdeabcd1/1eabcdea1/1abcdeab1/9'";

TEST(SolveProgram, GivesUpOnALevelPastTheMemoryBoundWithAMessage) {
    // With --limit 0 the number of boards does not end the run, which leaves the memory bound to
    // do so.
    Outcome bounded = Solve(std::string("--analyse --limit 0 --memory 64 ") + DENSE);
    EXPECT_EQ(bounded.Exit, 3);
    EXPECT_EQ(bounded.Out, "Level: gave up, more than the memory bound\n");
    EXPECT_EQ(bounded.Err, "zolt-solve: the analysis would take more than 64 MiB (--memory MIB)\n");
#ifndef __SANITIZE_ADDRESS__  // which needs more address space than the limit leaves
    // A system limit below the bound ends in a message too, never an abort.
    Outcome limited =
        Solve(std::string("--analyse --limit 0 --memory 8192 ") + DENSE, "ulimit -v 400000 && ");
    // ulimit -v counts in KiB, so 400000 is about 390 MiB, far under the 8192 MiB bound:
    // allocation fails before the bound is reached. The limit is set in the child shell and does
    // not touch the test process.
    EXPECT_EQ(limited.Exit, 3);
    EXPECT_EQ(limited.Err, "zolt-solve: out of memory (--memory MIB bounds an analysis)\n");
#endif
}

// Only the first character is tested for #, because the same sign stands for an empty cell inside
// a level. A valid level cannot start with it, as its border is wall and so begins with a digit.
std::vector<std::string> PackLevels(const std::string& text) {
    std::vector<std::string> levels;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') levels.push_back(line);
    return levels;
}

// A fresh pack: 64 levels in the pack format, none like a built-in level,
// every one proven solvable and meeting the same targets as the table.
TEST(SolveProgram, MakesAPackOfFreshLevelsFromASeed) {
    Outcome pack = Solve("--pack 7");
    ASSERT_EQ(pack.Exit, 0) << pack.Err;
    // rfind with position 0 can match only at the start, so a result of 0 means that the output
    // begins with this text.
    EXPECT_EQ(pack.Out.rfind("# Zolt level pack, made by zolt-solve --pack 7\n", 0), 0u);
    std::vector<std::string> levels = PackLevels(pack.Out);
    ASSERT_EQ(levels.size(), size_t(LEVEL_COUNT));
    for (const std::string& level : levels) {
        std::string error;
        ::Board board{};
        // Stops the test on failure, since the checks below need a parsed board.
        ASSERT_TRUE(ParseLevelString(level.c_str(), &board, &error)) << level << ": " << error;
        // Encoding the parsed board must give back the same text, so a level is printed in the
        // encoder's own spelling and not merely in one the parser accepts.
        EXPECT_EQ(EncodeLevel(board), level);
        EXPECT_TRUE(DescribeBoard(board).Settled) << level;
        EXPECT_EQ(SolveBoard(board).Status, SolveStatus::Solved) << level;
        // Compared with the whole built-in table, not just the level at the same place.
        for (int other = 0; other < LEVEL_COUNT; ++other)
            EXPECT_LT(WallOverlap(board, BuiltinBoard(other)), 0.7)
                << level << " has walls like " << BuiltinLevels[other];
    }
    // The design targets concern the pack as a whole, so they are measured once, after the levels
    // have passed one by one.
    ExpectDesignTargets(MeasureLevels(levels), 0);
}

// A pack file of the built-in levels, with line of the file (from 2, after a
// comment) replaced.
std::string PackFile(const std::string& name, int line = 0, const std::string& level = "") {
    // The name carries no process id, so tests that may run side by side must each choose their
    // own.
    std::string path = testing::TempDir() + name;
    std::ofstream out(path);
    out << "# a pack\n";
    for (int i = 0; i < LEVEL_COUNT; ++i) out << (i + 2 == line ? level : BuiltinLevels[i]) << "\n";
    return path;
}

// --check: the game's refusals and warnings by line, then every level proven.
TEST(SolveProgram, ChecksAPackFileAsTheGameReadsIt) {
    std::string good = PackFile("good.txt");
    Outcome playable = Solve("--check " + good);
    EXPECT_EQ(playable.Exit, 0) << playable.Err;
    EXPECT_NE(playable.Out.find(good + ":2: level 1: solvable in " +
                                std::to_string(BuiltinFewestMoves[0]) + " moves\n"),
              std::string::npos)
        << playable.Out;
    EXPECT_TRUE(playable.Out.ends_with(good + ": playable, every level proven solvable\n"));
    // One line per level and the closing verdict, which also shows that the built-in levels raise
    // no warnings.
    EXPECT_EQ(std::count(playable.Out.begin(), playable.Out.end(), '\n'), LEVEL_COUNT + 1);

    // Level 5 (line 6) has a lone block of colour 1: a warning, and it cannot be solved.
    std::string lone =
        PackFile("lone.txt", 6, "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2#####2/9");
    Outcome unsolvable = Solve("--check " + lone);
    // A warning does not stop the check: the level still goes to the solver, and it is the missing
    // solution that makes the exit code 1.
    EXPECT_EQ(unsolvable.Exit, 1);
    EXPECT_EQ(unsolvable.Out.rfind(lone + ":6: warning: level 5: colour 1 has a single block", 0),
              0u)
        << unsolvable.Out;
    EXPECT_NE(unsolvable.Out.find(lone + ":6: level 5: cannot be solved\n"), std::string::npos);
    EXPECT_TRUE(unsolvable.Out.ends_with(lone + ": not playable: level 5 cannot be solved\n"));

    // A level with no block is cleared for the solver, but the game never ends it.
    std::string empty = PackFile("empty.txt", 4,
                                 "9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/"
                                 "1#######1/9");
    Outcome moveless = Solve("--check " + empty);
    EXPECT_EQ(moveless.Exit, 1);
    EXPECT_NE(
        moveless.Out.find(empty + ":4: level 3: cannot be solved: there is no block to move\n"),
        std::string::npos)
        << moveless.Out;

    std::string open =
        PackFile("open.txt", 3, "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/8#");
    // A level the format refuses ends the run with 2 and empty output, although level 1 on the
    // line before it is sound.
    Outcome refused = Solve("--check " + open);
    EXPECT_EQ(refused.Exit, 2);
    EXPECT_EQ(refused.Err,
              "zolt-solve: " + open + ":3: level 2: border cell (8,8) is not a wall\n");
    EXPECT_EQ(refused.Out, "");

    // Level 2 takes 5 boards to solve, as shown above, so 2 are too few and the pack stays
    // undecided.
    Outcome cut = Solve("--check --limit 2 " + good);
    EXPECT_EQ(cut.Exit, 3);
    EXPECT_NE(cut.Out.find("undecided within the limit"), std::string::npos) << cut.Out;
    // --check needs a file to read, and it does not go with --json.
    EXPECT_EQ(Solve("--check").Exit, 2);
    EXPECT_EQ(Solve("--check --json " + good).Exit, 2);
    for (const char* name : {good.c_str(), lone.c_str(), empty.c_str(), open.c_str()})
        std::remove(name);
}

TEST(SolveProgram, AnalysesEveryLevelOfAPackFile) {
    std::string path = PackFile("analyse.txt");  // level 2 is LEVEL_2
    Outcome json = Solve("--analyse --json " + path);
    EXPECT_EQ(json.Exit, 0) << json.Err;
    // PackLevels serves here as a plain line splitter: a line of JSON starts with a brace, so none
    // is dropped as a comment.
    std::vector<std::string> lines = PackLevels(json.Out);
    ASSERT_EQ(lines.size(), size_t(LEVEL_COUNT));
    // The JSON index counts from 0, so level 2 has index 1. The text report below counts levels
    // from 1 and adds the file line, 3.
    EXPECT_EQ(lines[1].rfind("{\"index\":1,\"complete\":true,\"boards\":32,", 0), 0u) << lines[1];
    Outcome text = Solve("--analyse " + path);
    EXPECT_NE(text.Out.find(path + ":3: level 2: 2 moves, 1 shortest solution, 32 boards\n"),
              std::string::npos)
        << text.Out;
    // No test writes none.txt; a file that cannot be read counts as bad input.
    EXPECT_EQ(Solve("--analyse " + testing::TempDir() + "none.txt").Exit, 2);
    std::remove(path.c_str());
}

}  // namespace
