// The title screen: what dismisses it, the first level's hint and its two
// captions, and input that acts behind it.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

TEST(TitleScreen, FirstSpaceActionButtonOrPressOnlyDismissesIt) {
    struct Case {
        std::string input, caption;
    } cases[] = {{"key SPACE\n", "Zolt"}, {"key RETURN\n", "Zolt"}, {At("tap", 2, 1), "Info"}};
    for (const Case& c : cases) {
        Sandbox box;
        Outcome run = box.Play("dump\n" + c.input + "dump\n");
        ASSERT_EQ(run.Exit, 0) << run.Stderr;
        auto states = run.All("state");
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0].Int("started"), 0);
        EXPECT_EQ(states[1].Int("started"), 1) << c.input;
        EXPECT_GT(states[1].Int("frames"), states[0].Int("frames"));
        // Nothing else happens for that input: no cursor move, no selection.
        EXPECT_EQ(states[1].Int("cursor"), 1);
        EXPECT_EQ(states[1].Int("move_mode"), 0);
        EXPECT_EQ(states[1].Int("pen"), 0);
        EXPECT_EQ(states[1].Str("board"), LevelBoard(0));
        auto boxes = run.All("msgbox");
        ASSERT_EQ(boxes.size(), 1u) << c.input;
        EXPECT_EQ(boxes[0].Str("text"), FIRST_HINT);
        EXPECT_EQ(boxes[0].Str("caption"), c.caption) << c.input;
        EXPECT_EQ(boxes[0].Str("owner"), "game");
        EXPECT_EQ(boxes[0].Int("style"), 0);
    }
}

TEST(TitleScreen, HintOnlyOnTheFirstLevel) {
    Sandbox box;
    box.Write("store.reg", StoreText(1));
    Outcome run = box.Play("key SPACE\ndump\n");
    EXPECT_EQ(run.Last("state").Int("level"), 1);
    EXPECT_EQ(run.Last("state").Int("started"), 1);
    EXPECT_TRUE(run.All("msgbox").empty());
}

TEST(TitleScreen, ArrowsAndLettersActBehindTheTitle) {
    Sandbox box;
    Outcome run = box.Play("shot " + box.Path("before.png") +
                           "\nkey RIGHT\nkey RIGHT\nkey LEFT\ndump\n"
                           "key X\ndump\n"
                           "key N\nkey shift+U\n"
                           "shot " +
                           box.Path("after.png") + "\ndump\n");
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].Int("cursor"), 2);
    // No frame has resolved the cursor yet: X selects the first block, where
    // loading the level put the focus.
    EXPECT_EQ(states[1].Int("move_mode"), 1);
    EXPECT_EQ(states[1].Raw("selected"), "[2,1]");
    EXPECT_EQ(run.Captions(), std::vector<std::string>{"Zolt"});
    EXPECT_EQ(run.Last("msgbox").Str("text"), SOLVE_FIRST);
    for (const Event& state : states) EXPECT_EQ(state.Int("started"), 0);
    EXPECT_EQ(states[2].Int("cursor"), 2);
    EXPECT_EQ(states[2].Int("level"), 0);
    EXPECT_FALSE(box.Read("before.png").empty());
    EXPECT_EQ(box.Read("before.png"), box.Read("after.png"));
}

}  // namespace
