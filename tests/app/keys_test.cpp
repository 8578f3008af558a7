// The arrow keys, Space, the action button and the letters.

#include <gtest/gtest.h>

#include <cctype>

#include "scenario.h"

namespace {

// Level 1 (index 1) after one move: the block at (7,5) one column left.
const char* const START_ON_LEVEL_TWO_AND_MOVE = "key SPACE\nkey SPACE\nkey LEFT\nkey SPACE\n";

TEST(Keys, ArrowsStepTheCursorWithoutWrapping) {
    Sandbox box;
    Outcome run = box.Play(
        "key SPACE\nkey LEFT\ndump\nkey UP\ndump\nkey DOWN\ndump\n"
        "key RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\ndump\n"
        "key DOWN\ndump\nkey UP\ndump\n");
    std::vector<long long> cursors, expected = {1, 1, 2, 7, 7, 6};
    for (const Event& state : run.All("state")) cursors.push_back(state.Int("cursor"));
    EXPECT_EQ(cursors, expected);
    auto states = run.All("state");
    EXPECT_EQ(states[3].Raw("focus"), "[5,9]");  // the help button, past the empty column 4
    EXPECT_EQ(states[5].Raw("focus"), "[3,9]");
}

TEST(Keys, SpaceActionButtonAndXSelectAimAndExecute) {
    for (std::string activate : {"SPACE", "RETURN", "X"}) {
        Sandbox box;
        std::string act = "key " + activate + "\n";
        Outcome run = box.Play("key SPACE\nkey DOWN\n" + act +
                               "dump\nkey RIGHT\nkey RIGHT\ndump\n" + act + "dump\n");
        auto states = run.All("state");
        ASSERT_EQ(states.size(), 3u) << run.Stderr;
        EXPECT_EQ(states[0].Int("move_mode"), 1) << activate;
        EXPECT_EQ(states[0].Raw("selected"), "[2,7]");
        EXPECT_EQ(states[1].Int("offset"), 2);
        EXPECT_EQ(states[1].Raw("focus"), "[4,7]");
        EXPECT_EQ(states[1].Int("cursor"), 2);  // aiming leaves the cursor alone
        EXPECT_EQ(states[2].Int("move_mode"), 0);
        EXPECT_EQ(states[2].Int("undo_depth"), 1);
        EXPECT_EQ(states[2].Str("board"), LevelBoard(0, {{2, 7, 0}, {4, 7, 1}})) << activate;
        // Two frames for each column of the slide in high resolution, then the repaint.
        EXPECT_EQ(states[2].Int("frames") - states[1].Int("frames"), 2 * 2 + 1) << activate;
    }
}

TEST(Keys, AimIsClampedToTheReachableColumnsByTheNextFrame) {
    Sandbox box;
    Outcome run = box.Play(
        "key SPACE\nkey SPACE\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey RIGHT\ndump\n"
        "key SPACE\ndump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u);
    // From (2,1) the walk ends over the hole at column 5.
    EXPECT_EQ(states[0].Int("offset"), 3);
    EXPECT_EQ(states[0].Raw("focus"), "[5,1]");
    // The block slides there and falls to (5,3).
    EXPECT_EQ(states[1].Str("board"), LevelBoard(0, {{2, 1, 0}, {5, 3, 1}}));
}

TEST(Keys, LettersInEitherCase) {
    struct Case {
        std::string letters;
        long long level, cursor, undoDepth;
        bool boardAsLoaded;
        int refusals;
    } cases[] = {
        {"bBnN", 1, 1, 1, false, 1},  // next level refused: the level is not solved
        {"eErR", 1, 1, 0, true, 0},   // restart, without asking
        {"iIuU", 1, 5, 0, true, 0},   // undo: the cursor on the undo button
        {"oOpP", 0, 5, 0, true, 0},   // previous level: the cursor on its button
    };
    for (const Case& c : cases)
        for (char letter : c.letters) {
            Sandbox box;
            box.Write("store.reg", StoreText(1));
            std::string key = std::isupper(letter)
                                  ? std::string("shift+") + letter
                                  : std::string(1, static_cast<char>(std::toupper(letter)));
            Outcome run =
                box.Play(std::string(START_ON_LEVEL_TWO_AND_MOVE) + "key " + key + "\ndump\n");
            const Event& state = run.Last("state");
            EXPECT_EQ(state.Int("level"), c.level) << letter;
            EXPECT_EQ(state.Int("cursor"), c.cursor) << letter;
            EXPECT_EQ(state.Int("undo_depth"), c.undoDepth) << letter;
            EXPECT_EQ(state.Str("board") == LevelBoard(c.level), c.boardAsLoaded) << letter;
            EXPECT_EQ(run.All("msgbox").size(), static_cast<size_t>(c.refusals)) << letter;
        }
}

TEST(Keys, YRedoesTheMoveUndoneAnimatedInEitherCase) {
    for (std::string redo : {"Y", "shift+Y"}) {
        Sandbox box;
        box.Write("store.reg", StoreText(1));
        Outcome run =
            box.Play("key SPACE\nkey SPACE\nkey LEFT\ndump\nkey SPACE\ndump\nkey U\ndump\nkey " +
                     redo + "\ndump\nkey " + redo + "\ndump\n");
        auto states = run.All("state");
        ASSERT_EQ(states.size(), 5u) << run.Stderr;
        EXPECT_EQ(states[3].Str("board"), states[1].Str("board")) << redo;
        EXPECT_EQ(states[3].Int("undo_depth"), 1);
        EXPECT_EQ(states[3].Int("moves"), 1);
        EXPECT_EQ(states[3].Int("move_mode"), 0);
        // The slide's frames as when it was made, then the repaint.
        EXPECT_EQ(states[3].Int("frames") - states[2].Int("frames"),
                  states[1].Int("frames") - states[0].Int("frames"));
        // Nothing left to redo: only a repaint.
        EXPECT_EQ(states[4].Str("board"), states[3].Str("board"));
        EXPECT_EQ(states[4].Int("frames") - states[3].Int("frames"), 1);
        EXPECT_TRUE(run.All("msgbox").empty());
    }
}

TEST(Keys, RedoIntoALoneBlockWarnsAgain) {
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    // (1,7) right four meets (6,7): the pair vanishes, (7,5) is left alone.
    Outcome run = box.Play("key SPACE\n" + At("down", 1, 7) + At("move", 5, 7) + At("up", 5, 7) +
                           "key U\nkey Y\ndump\n");
    EXPECT_EQ(run.Last("state").Int("blocks"), 1);
    auto boxes = run.All("msgbox");
    ASSERT_EQ(boxes.size(), 2u);
    for (const Event& shown : boxes) EXPECT_EQ(shown.Str("text"), LONE_BLOCK);
}

// H and Y are the game's own additions (hint, redo).
TEST(Keys, OtherLettersDoNothingInEitherMode) {
    std::string idle;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (std::string("BEHINOPRUXY").find(c) != std::string::npos) continue;
        idle += std::string("key ") + c + "\nkey shift+" + c + "\n";
    }
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    // Once after a move, once with a block selected and aimed.
    Outcome run = box.Play(std::string(START_ON_LEVEL_TWO_AND_MOVE) + "dump\n" + idle + "dump\n" +
                           "key SPACE\nkey LEFT\ndump\n" + idle + "dump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 4u) << run.Stderr;
    for (int i : {0, 2}) {
        for (const char* field : {"level", "blocks", "cursor", "focus", "move_mode", "selected",
                                  "offset", "undo_depth", "board"})
            EXPECT_EQ(states[i].Raw(field), states[i + 1].Raw(field)) << field;
    }
    EXPECT_EQ(states[2].Int("move_mode"), 1);
    EXPECT_TRUE(run.All("msgbox").empty());
}

}  // namespace
