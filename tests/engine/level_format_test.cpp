/*
 * Checks the text form of levels in both directions and the facts drawn from a board.
 * ValidateLevelString has to name the fault in a bad text, ParseLevelString must fill a board from
 * a good text or leave it alone, and EncodeLevel has to give the same text back. DescribeBoard
 * counts cells and tells whether a board is at rest. Most tests start from the board of GOOD and
 * change single cells by their index, row times 9 plus column.
 */
#include <gtest/gtest.h>

#include "engine/level_format.h"

namespace {

struct BadLevel {
    const char* Text;
    // A part of the expected message, so a case may leave out the position or the rest of the
    // sentence.
    const char* Reason;
};

// A walled 9 x 9 level with two blocks, and ways to spoil it.
constexpr const char* GOOD =
    "9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9";

// Each text spoils GOOD in one respect, so the message can be tied to one rule. A row that is too
// short, a row that is too long and a missing row have messages of their own.
TEST(ValidateLevelString, RejectsTextOutsideTheFormat) {
    const BadLevel cases[] = {
        {"", "empty level"},
        {"9/1#######1/1#######1/1###x###1/1#######1/1#######1/1#######1/1a####a#1/9",
         "unexpected character 'x' at position 27"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1A####a1/9",
         "unexpected character 'A'"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9 ",
         "unexpected character ' '"},
        {"9/1#######1/1######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9",
         "row 2 has 8 cells, expected 9"},
        {"9/1#######1/1########1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9",
         "row 2 has more than 9 cells"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9", "8 rows, expected 9"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/9/9",
         "more than 9 rows"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/",
         "row 8 has 0 cells"},
        {"9/1#######1/1#######1/1#######1/########1/1#######1/1#######1/1a####a#1/9",
         "border cell (0,4) is not a wall"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a##/9",
         "border cell (8,7) is not a wall"},
        {"9/1#######1/1#######1/1#######1/1#######1/1#######1/1#######1/1a####a#1/4#4",
         "border cell (4,8) is not a wall"},
    };
    for (const BadLevel& bad : cases) {
        std::string error;
        EXPECT_FALSE(ValidateLevelString(bad.Text, &error)) << bad.Text;
        EXPECT_NE(error.find(bad.Reason), std::string::npos) << bad.Text << " gave: " << error;
    }
    // A null text is refused too, and the caller may pass no place for the message.
    EXPECT_FALSE(ValidateLevelString(nullptr, nullptr));
}

TEST(ParseLevelString, ReadsAGoodLevelAndLeavesTheBoardAloneOnABadOne) {
    ::Board board{};
    ASSERT_TRUE(ParseLevelString(GOOD, &board, nullptr));
    EXPECT_EQ(board[7 * 9 + 1], 1);
    EXPECT_EQ(board[7 * 9 + 6], 1);
    EXPECT_EQ(board[7 * 9 + 2], CELL_EMPTY);
    EXPECT_EQ(board[8 * 9 + 4], CELL_WALL);

    ::Board untouched = board;
    std::string error;
    // The text breaks off after three rows, and its third would turn row 2 into walls. Comparing
    // with the copy therefore shows a parser that writes before it has checked everything.
    EXPECT_FALSE(ParseLevelString("9/1#######1/9", &board, &error));
    EXPECT_EQ(board, untouched);
}

TEST(EncodeLevel, WritesEachRunOfWallsGreedily) {
    ::Board board{};
    ParseLevelString(GOOD, &board, nullptr);
    EXPECT_EQ(EncodeLevel(board), GOOD);

    board[1 * 9 + 1] = CELL_WALL;  // joins the left border: a run of two
    board[1 * 9 + 3] = CELL_WALL;  // stands alone between empty cells
    for (int col = 0; col < 8; ++col) board[2 * 9 + col] = CELL_WALL;
    board[2 * 9 + 8] = CELL_EMPTY;  // eight walls, never written as 8
    // Row 1 now reads two walls, a gap, one wall, four gaps and the border, hence 2#1####1. The
    // eight walls of row 2 come out as a run of 7 and a run of 1.
    EXPECT_EQ(EncodeLevel(board).substr(0, 22), "9/2#1####1/71#/1######");
}

// A board is settled when no block hangs over an empty cell and no two blocks of one colour touch,
// side by side or one above the other.
TEST(DescribeBoard, CountsCellsAndSeesUnsettledBoards) {
    ::Board board{};
    ParseLevelString(GOOD, &board, nullptr);
    LevelFacts facts = DescribeBoard(board);
    EXPECT_EQ(facts.Blocks, 2);
    EXPECT_EQ(facts.Colours, 1);
    EXPECT_EQ(facts.PerColour[1], 2);
    // The border alone: two full rows of 9 and two cells in each of the 7 rows between. With the
    // two blocks that leaves 81 - 32 - 2 = 47 empty cells.
    EXPECT_EQ(facts.Walls, 32);
    EXPECT_EQ(facts.Empties, 47);
    EXPECT_TRUE(facts.Settled);

    ::Board floating = board;
    floating[6 * 9 + 1] = 2;  // on top of colour 1: still settled
    EXPECT_TRUE(DescribeBoard(floating).Settled);
    floating[5 * 9 + 3] = 2;  // over an empty cell
    EXPECT_FALSE(DescribeBoard(floating).Settled);

    ::Board touching = board;
    touching[7 * 9 + 2] = 1;  // beside a block of its colour
    EXPECT_FALSE(DescribeBoard(touching).Settled);
    // Starts again from the settled board, since the pair made above would already give the
    // expected answer.
    touching = board;
    touching[6 * 9 + 6] = 1;  // on top of a block of its colour
    EXPECT_FALSE(DescribeBoard(touching).Settled);
}

}  // namespace
