// Playing through: solving the first level, the refused next level, the
// lone-block warning, restarting and closing.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

// Solves the first level by keys in four moves.
const char* const SOLVE_FIRST_LEVEL =
    "key SPACE\n"
    "key DOWN\nkey SPACE\nkey RIGHT\nkey RIGHT\nkey SPACE\n"             // (2,7) to (4,7)
    "key LEFT\nkey SPACE\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey SPACE\n"  // (2,1) falls to (5,3)
    "key SPACE\nkey LEFT\nkey LEFT\nkey SPACE\n"                         // (5,3) falls to (3,5)
    "key SPACE\nkey RIGHT\nkey RIGHT\nkey SPACE\n";  // falls beside (4,7): both vanish

TEST(Play, SolvingTheFirstLevelShowsItsMessageThenTheSecondLevel) {
    Sandbox box;
    Outcome run = box.Play(std::string(SOLVE_FIRST_LEVEL) + "dump\n");
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    std::vector<std::string> texts;
    for (const Event& e : run.All("msgbox")) texts.push_back(e.Str("text"));
    EXPECT_EQ(texts, (std::vector<std::string>{FIRST_HINT, LEVEL_ONE_DONE}));
    const Event& state = run.Last("state");
    EXPECT_EQ(state.Int("level"), 1);
    EXPECT_EQ(state.Int("highest"), 1);
    EXPECT_EQ(state.Int("blocks"), 3);
    EXPECT_EQ(state.Int("cursor"), 1);
    EXPECT_EQ(state.Int("undo_depth"), 0);
    EXPECT_EQ(state.Str("board"), LevelBoard(1));
    EXPECT_EQ(StoredValue(box.Path("store.reg")), 1);
}

TEST(Play, SolvingALaterLevelShowsNoMessage) {
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    // The three blocks of colour 2 must meet at once: (1,7) to (4,7), then
    // (7,5) falls into the gap between (4,7) and (6,7).
    Outcome run = box.Play(
        "key SPACE\n"
        "key DOWN\nkey SPACE\nkey RIGHT\nkey RIGHT\nkey RIGHT\nkey SPACE\ndump\n"
        "key UP\nkey SPACE\nkey LEFT\nkey LEFT\nkey SPACE\ndump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u) << run.Stderr;
    EXPECT_EQ(states[0].Str("board"), LevelBoard(1, {{1, 7, 0}, {4, 7, 2}}));
    EXPECT_EQ(states[1].Int("level"), 2);
    EXPECT_EQ(states[1].Str("board"), LevelBoard(2));
    EXPECT_TRUE(run.All("msgbox").empty());
}

TEST(Play, NextLevelIsRefusedOnTheHighestLevelReached) {
    Sandbox box;
    Outcome run =
        box.Play(std::string(SOLVE_FIRST_LEVEL) + "key N\nmenu 32780\ndump\nkey O\nkey N\ndump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u) << run.Stderr;
    auto boxes = run.All("msgbox");
    ASSERT_EQ(boxes.size(), 4u);
    for (int i : {2, 3}) {
        EXPECT_EQ(boxes[i].Str("text"), SOLVE_FIRST);
        EXPECT_EQ(boxes[i].Str("caption"), "Zolt");
        EXPECT_EQ(boxes[i].Int("style"), 0);
    }
    EXPECT_EQ(states[0].Int("level"), 1);
    EXPECT_EQ(states[0].Int("cursor"), 1);
    // From a lower level it goes ahead, onto the next-level button.
    EXPECT_EQ(states[1].Int("level"), 1);
    EXPECT_EQ(states[1].Int("cursor"), 3 + 4);
    EXPECT_EQ(states[1].Int("highest"), 1);
}

TEST(Play, LoneBlockPausesThenWarnsAndUndoesEachSelection) {
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    Outcome run =
        box.Play("key SPACE\n" + At("down", 7, 5) + At("move", 5, 5) + At("up", 5, 5) + "dump\n" +
                 At("tap", 1, 7) + "dump\nkey SPACE\ndump\n" + At("tap", 3, 3) +
                 "dump\nkey RIGHT\n" + At("tap", 3, 3) + "dump\n" + "key U\ndump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 6u) << run.Stderr;
    EXPECT_EQ(states[0].Int("blocks"), 1);  // (7,5) fell beside (6,7); both vanished
    std::vector<std::string> order;
    for (const Event& e : run.Events) {
        if (e.Is("sleep")) order.push_back("sleep " + std::to_string(e.Int("ms")));
        if (e.Is("msgbox")) {
            EXPECT_EQ(e.Str("text"), LONE_BLOCK);
            EXPECT_EQ(e.Str("caption"), "Zolt");
            EXPECT_EQ(e.Int("style"), 0);
            order.push_back("message");
        }
        if (e.Is("state")) order.push_back(e.Int("move_mode") ? "selected" : "browse");
    }
    // After the move, the tap on the last block, Space and a tap on an empty
    // cell: each time the pause, then the message, and no selection is left.
    // A tap while the cursor rests on a tool button, and an undo, check nothing.
    std::vector<std::string> warned = {"sleep 1000", "message", "browse"};
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), warned.begin(), warned.end());
    expected.insert(expected.end(), {"browse", "browse"});
    EXPECT_EQ(order, expected);
    EXPECT_EQ(states[4].Int("cursor"), 2);  // the restart button
    EXPECT_EQ(states[5].Int("blocks"), 3);  // undo is not hindered
}

TEST(Play, RestartAsksOnlyWhenTheStylusRunsIt) {
    struct Case {
        std::string input;
        size_t questions;
        bool restarted;
    } cases[] = {
        {At("tap", 0, 9), 1, true},  // answered with the default, Yes
        {"answer no\n" + At("tap", 0, 9), 1, false},
        {"key RIGHT\nkey SPACE\n", 0, true},
        {"key RIGHT\nkey RETURN\n", 0, true},
        {"key RIGHT\nkey X\n", 0, true},
        {"key R\n", 0, true},
        {"key shift+E\n", 0, true},
        {"menu 32777\n", 0, true},
    };
    for (const Case& c : cases) {
        Sandbox box;
        // One move first; the cursor stays on block 2, next to the restart button.
        Outcome run =
            box.Play(std::string("key SPACE\nkey DOWN\nkey SPACE\nkey RIGHT\nkey SPACE\n") +
                     c.input + "dump\n");
        auto boxes = run.All("msgbox");
        ASSERT_EQ(boxes.size(), 1 + c.questions) << c.input;
        if (c.questions) {
            EXPECT_EQ(boxes[1].Str("text"), "Restart level?");
            EXPECT_EQ(boxes[1].Str("caption"), "Zolt");
            EXPECT_EQ(boxes[1].Int("style"), 4);  // Yes and No
        }
        const Event& state = run.Last("state");
        EXPECT_EQ(state.Str("board") == LevelBoard(0), c.restarted) << c.input;
        EXPECT_EQ(state.Int("undo_depth"), c.restarted ? 0 : 1) << c.input;
    }
}

TEST(Play, ClosingStoresTheHighestLevelAgain) {
    Sandbox box;
    Outcome fresh = box.Play("key SPACE\nclose\n");
    EXPECT_EQ(fresh.Last("exit").Int("code"), 0);
    EXPECT_EQ(StoredValue(box.Path("store.reg")), 0);

    // A value of another type is read the same way and written back as binary.
    box.Write(
        "store.reg",
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=dword:00000002\n");
    Outcome again = box.Play("dump\n");
    EXPECT_EQ(again.Last("state").Int("level"), 2);
    EXPECT_NE(box.Read("store.reg").find("\"Save\"=hex:02,00,00,00"), std::string::npos)
        << box.Read("store.reg");
}

}  // namespace
