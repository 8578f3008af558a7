// Stylus gestures: press, drag and lift on blocks; taps on the tool buttons.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

const char* const SELECT_LOWER_BLOCK = "key SPACE\nkey DOWN\nkey SPACE\n";  // (2,7), by keys

TEST(Stylus, PressDragLiftMovesTheBlockToTheLastFramesTarget) {
    Sandbox box;
    Outcome run = box.Play("key SPACE\n" + At("down", 2, 7) + "dump\n" + At("move", 4, 7) +
                           "dump\n" + At("move", 8, 7) + "dump\n" + At("up", 8, 7) + "dump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 4u) << run.Stderr;
    EXPECT_EQ(states[0].Int("move_mode"), 1);
    EXPECT_EQ(states[0].Raw("selected"), "[2,7]");
    EXPECT_EQ(states[0].Int("cursor"), 2);
    EXPECT_EQ(states[0].Int("pen"), 1);
    EXPECT_EQ(states[1].Int("offset"), 2);
    EXPECT_EQ(states[1].Raw("focus"), "[4,7]");
    EXPECT_EQ(states[2].Int("offset"), 4);  // aimed at the wall, clamped to the last free column
    EXPECT_EQ(states[2].Raw("focus"), "[6,7]");
    EXPECT_EQ(states[3].Str("board"), LevelBoard(0, {{2, 7, 0}, {6, 7, 1}}));
    EXPECT_EQ(states[3].Int("move_mode"), 0);
    EXPECT_EQ(states[3].Int("undo_depth"), 1);
    EXPECT_EQ(states[3].Int("pen"), 0);
}

TEST(Stylus, TapWithoutDragSelectsAndReleasesWithoutAMove) {
    Sandbox box;
    Outcome run = box.Play("key SPACE\n" + At("down", 2, 7) + "dump\n" + At("up", 2, 7) + "dump\n" +
                           At("tap", 3, 3) + "dump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 3u) << run.Stderr;
    EXPECT_EQ(states[0].Int("move_mode"), 1);
    for (int i : {1, 2}) {
        EXPECT_EQ(states[i].Int("move_mode"), 0);
        EXPECT_EQ(states[i].Int("undo_depth"), 0);
        EXPECT_EQ(states[i].Int("cursor"), 2);  // an empty cell changes nothing
        EXPECT_EQ(states[i].Str("board"), LevelBoard(0));
    }
}

TEST(Stylus, PressesInMoveModeAimOrAreIgnored) {
    struct Case {
        int x, y;
        long long offset;
        const char* focus;
    } cases[] = {
        {96, 108, 0, "[2,7]"},        // cell (0,0): a wall
        {96 + 288, 412, 0, "[2,7]"},  // right of the cell area
        {95, 412, 0, "[2,7]"},        // left of it
        {224, 428, 0, "[2,7]"},       // below the tool row
        {224, 427, 2, "[4,7]"},       // the tool row's last pixel row aims at column 4
        {383, 412, 4, "[6,7]"},       // column 8 of the tool row: aimed past the wall, clamped
    };
    for (const Case& c : cases) {
        Sandbox box;
        std::string point = std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        Outcome run = box.Play(std::string(SELECT_LOWER_BLOCK) + "down " + point + "dump\n");
        const Event& state = run.Last("state");
        EXPECT_EQ(state.Int("move_mode"), 1) << point;
        EXPECT_EQ(state.Int("offset"), c.offset) << point;
        EXPECT_EQ(state.Raw("focus"), c.focus) << point;
    }
}

TEST(Stylus, PressOnTheTargetOrTheSelectedBlockActsAtThePress) {
    Sandbox box;
    Outcome run = box.Play(std::string(SELECT_LOWER_BLOCK) + "key RIGHT\nkey RIGHT\n" +
                           At("down", 4, 7) + "dump\n" + At("up", 4, 7) + "dump\n" + "key SPACE\n" +
                           At("down", 4, 7) + "dump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 3u) << run.Stderr;
    // Aimed by keys at column 4: a press there in the block's row executes at once.
    EXPECT_EQ(states[0].Str("board"), LevelBoard(0, {{2, 7, 0}, {4, 7, 1}}));
    EXPECT_EQ(states[0].Int("move_mode"), 0);
    EXPECT_EQ(states[1].Int("undo_depth"), 1);
    // Selected again by Space, unaimed: a press on the block ends move mode, no move.
    EXPECT_EQ(states[2].Int("move_mode"), 0);
    EXPECT_EQ(states[2].Int("undo_depth"), 1);
    EXPECT_EQ(states[2].Str("board"), states[1].Str("board"));
}

TEST(Stylus, ToolButtonRunsAtTheLiftOverTheSameButtonOnly) {
    Sandbox box;
    std::string move = At("down", 2, 7) + At("move", 4, 7) + At("up", 4, 7);
    Outcome run = box.Play("key SPACE\n" + move + At("down", 1, 9) + "dump\n" + At("up", 3, 5) +
                           "dump\n" + At("down", 1, 9) + At("up", 1, 9) + "dump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 3u) << run.Stderr;
    EXPECT_EQ(states[0].Int("cursor"), 4);  // the undo button
    EXPECT_EQ(states[0].Raw("focus"), "[1,9]");
    EXPECT_EQ(states[1].Int("undo_depth"), 1);  // lifted elsewhere: only the cursor moved
    EXPECT_EQ(states[1].Int("cursor"), 4);
    EXPECT_EQ(states[2].Int("undo_depth"), 0);
    EXPECT_EQ(states[2].Str("board"), LevelBoard(0));
}

TEST(Stylus, HelpButtonAlreadyFocusedRunsAtThePress) {
    Sandbox box;
    Outcome run =
        box.Play("key SPACE\n" + At("tap", 5, 9) + "dump\n" + At("down", 5, 9) + At("up", 0, 0) +
                 "dump\n" + At("down", 5, 9) + "dump\n" + At("up", 5, 9) + "dump\n");
    std::vector<std::string> order;
    for (const Event& e : run.Events)
        if (e.Is("msgbox") || e.Is("state"))
            order.push_back(e.Is("msgbox") ? e.Str("caption") : std::to_string(e.Int("cursor")));
    // After the first level's hint, a first tap runs help at the lift; with the cursor on help, the
    // press runs it, and the lift has nothing left to do.
    std::vector<std::string> expected = {"Zolt", "Help", "1", "7", "Help", "1", "1"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(run.Last("msgbox").Str("text").rfind("Remove all the blocks", 0), 0u);
}

TEST(Stylus, LiftLeftOfTheGridTruncatesTowardColumnZero) {
    struct Case {
        int x;
        size_t questions;
    } cases[] = {{96 - 31, 1}, {96 - 33, 0}};  // besides the first level's hint
    for (const Case& c : cases) {
        Sandbox box;
        Outcome run =
            box.Play("key SPACE\n" + At("down", 0, 9) + "up " + std::to_string(c.x) + " 420\n");
        EXPECT_EQ(run.All("msgbox").size(), 1 + c.questions) << c.x;
    }
}

TEST(Stylus, PressesFollowTheBoardWhenTheWindowIsResized) {
    Sandbox box;
    // Low resolution, 320 x 188: the board's origin moves to (88, 14), 16-pixel cells.
    Outcome run = box.Play("key SPACE\nsize 320 188\ndown 130 132\ndump\nup 130 132\n", {"--qvga"});
    const Event& state = run.Last("state");
    EXPECT_EQ(state.Int("move_mode"), 1) << run.Stderr;
    EXPECT_EQ(state.Raw("selected"), "[2,7]");
}

}  // namespace
