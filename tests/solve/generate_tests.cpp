/*
 * Runs the level generator with a fixed seed and checks each candidate it hands to the callback
 * against the level parser, the board description and the solver, once without and once with even
 * colours.
 */
#include <gtest/gtest.h>

#include "engine/level_format.h"
#include "tools/solve/generate.h"
#include "tools/solve/solver.h"

namespace {

TEST(GenerateLevels, KeepsSettledBoardsOfTheAskedColoursSolvedInTheBand) {
    for (bool even : {false, true}) {
        GenerateOptions options;
        options.Seed = 3;
        options.Blocks = 6;
        options.Colours = {2, 7};
        options.EvenColours = even;
        options.MinMoves = 2;
        options.MaxMoves = 5;
        options.Tries = 20;
        options.StateLimit = 500;
        int kept = 0;
        GenerateLevels(options, [&](const Candidate& c) {
            ++kept;
            ::Board board{};
            std::string error;
            // A failed ASSERT returns from this callback only, not from the test.
            ASSERT_TRUE(ParseLevelString(c.Level.c_str(), &board, &error)) << error;
            EXPECT_EQ(EncodeLevel(board), c.Level);
            LevelFacts facts = DescribeBoard(board);
            EXPECT_TRUE(facts.Settled) << c.Level;
            EXPECT_EQ(facts.Blocks, 6);
            EXPECT_EQ(facts.Colours, 2);
            for (int colour : options.Colours) {
                EXPECT_GE(facts.PerColour[colour], 2) << c.Level;
                if (even) {
                    // Six blocks over two colours: an even share is 3.
                    EXPECT_EQ(facts.PerColour[colour], 3) << c.Level;
                }
            }
            SolveResult r = SolveBoard(board);
            EXPECT_EQ(int(r.Moves.size()), c.MinMoves);
            EXPECT_GE(c.MinMoves, 2);
            EXPECT_LE(c.MinMoves, 5);
            EXPECT_GE(c.WinningFirstMoves, 1);
        });
        // The checks above run only inside the callback, so with no candidate at all they would
        // pass unseen.
        EXPECT_GT(kept, 0) << "even " << even;
    }
}

}  // namespace
