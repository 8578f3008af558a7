/*
 * Runs the built solver program through the shell and checks its exit status, standard output and
 * standard error. Each test hands Solve an argument string, and Solve collects the three results
 * through temporary files that it removes before returning. The exit statuses checked are 0 for a
 * solution, 1 for its proven absence, 2 for bad input and 3 for a search cut short by its limit.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// A file that cannot be opened reads as empty text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs zolt-solve with args (already quoted for the shell).
Outcome Solve(const std::string& args) {
    // Per process: ctest runs the tests of this file side by side.
    std::string stem = testing::TempDir() + "zolt_solve_" + std::to_string(getpid());
    std::string out = stem + ".out";
    std::string err = stem + ".err";
    std::string command = std::string(ZOLT_SOLVE_PROGRAM) + " " + args + " >" + out + " 2>" + err;
    int status = std::system(command.c_str());
    // system waits for the program, so both files are complete when read. A run that did not exit
    // normally gives -1, which matches no expected status.
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return outcome;
}

TEST(SolveProgram, TurnsBadInputAwayWithOneLineAndExitTwo) {
    struct Case {
        const char* Args;
        const char* Says;
    };
    // In a level a digit is a run of wall cells and # an empty cell, so 1######1 holds 1 + 6 + 1 =
    // 8 cells where 9 are needed. Rows are counted from 0.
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
        {"", "usage"},
        {"--all --bogus", "usage"},
        {"--generate 1 --blocks 3 --colours 12", "usage"},
        {"--generate 1 --blocks 4 --colours 12 --floor -1", "usage"},
        {"--generate 1 --blocks 4 --colours 11", "usage"},
        {"--generate 1 --blocks 4 --colour 12", "usage"},
        {"--limit", "usage"},
        {"--limit 1e6 --all", "usage"},
        {"--limit -5 --all", "usage"},
    };
    for (const Case& c : cases) {
        Outcome run = Solve(c.Args);
        EXPECT_EQ(run.Exit, 2) << c.Args;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << c.Args << " said: " << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_TRUE(run.Out.empty()) << c.Args;
    }
}

TEST(SolveProgram, ReportsASolutionOrItsAbsence) {
    Outcome solved =
        Solve("'9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9'");
    // The first block stops at (4,7), one cell short of touching the one at (6,7); the second
    // slides to (5,5) and falls into the gap at (5,7), so all three clear together.
    EXPECT_EQ(solved.Exit, 0);
    EXPECT_EQ(solved.Out,
              "Cells are (column, row), counted from 0 at the top left.\n"
              "Level: solvable in 2 moves, 5 states explored\n"
              "  1. block at (1,7) right 3\n"
              "  2. block at (7,5) left 2\n");

    Outcome json =
        Solve("--json '9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9'");
    EXPECT_EQ(json.Out,
              "{\"solvable\":true,\"moves\":2,\"states\":5,\"solution\":["
              "{\"col\":1,\"row\":7,\"dir\":\"right\",\"columns\":3},"
              "{\"col\":7,\"row\":5,\"dir\":\"left\",\"columns\":2}]}\n");

    Outcome stuck =
        Solve("--json '9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a##1a##1/9'");
    // A wall at (4,7) keeps the two blocks on the bottom row apart.
    EXPECT_EQ(stuck.Exit, 1);
    EXPECT_NE(stuck.Out.find("\"solvable\":false"), std::string::npos) << stuck.Out;

    // Five boards prove it; stopping after two proves nothing either way.
    Outcome cut =
        Solve("--limit 2 '9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9'");
    EXPECT_EQ(cut.Exit, 3);
    EXPECT_NE(cut.Out.find("Level: gave up, 2 states explored"), std::string::npos) << cut.Out;
}

}  // namespace
