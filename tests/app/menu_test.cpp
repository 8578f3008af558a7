// The menu commands, before and after the title, and the About box's link.

#include <gtest/gtest.h>

#include "scenario.h"

namespace {

TEST(Menu, CommandsWorkBeforeAndAfterTheTitle) {
    for (std::string start : {"", "key SPACE\n"}) {
        Sandbox box;
        box.Write("store.reg", StoreText(2));
        Outcome run = box.Play(start +
                               "menu 32779\ndump\n"  // previous level
                               "menu 32780\ndump\n"  // next level
                               "menu 32778\ndump\n"  // undo, with nothing to undo
                               "menu 32777\ndump\n"  // restart, never asked
                               "key RIGHT\n"
                               "menu 32781\ndump\n");  // help
        auto states = run.All("state");
        ASSERT_EQ(states.size(), 5u) << run.Stderr;
        long long started = start.empty() ? 0 : 1;
        for (const Event& state : states) EXPECT_EQ(state.Int("started"), started);
        EXPECT_EQ(states[0].Int("level"), 1);
        EXPECT_EQ(states[0].Int("cursor"), 3 + 3);
        EXPECT_EQ(states[1].Int("frames") - states[0].Int("frames"),
                  2);  // next level repaints twice
        EXPECT_EQ(states[1].Int("level"), 2);
        EXPECT_EQ(states[1].Int("cursor"), 4 + 4);
        EXPECT_EQ(states[2].Int("cursor"), 4 + 4);
        EXPECT_EQ(states[3].Int("cursor"), 1);
        EXPECT_EQ(states[4].Int("cursor"), 1);
        EXPECT_EQ(states[4].Str("board"), LevelBoard(2));
        std::vector<std::string> captions = run.Captions();
        ASSERT_FALSE(captions.empty());
        EXPECT_EQ(captions.back(), "Help");
        EXPECT_EQ(run.Last("msgbox").Str("text").rfind("Remove all the blocks", 0), 0u);
        EXPECT_EQ(run.Last("msgbox").Str("owner"), "game");
        EXPECT_EQ(captions.size(), 1u) << "restart must not ask";
    }
}

TEST(Menu, HelpAndUndoKeepASelectedBlockSelected) {
    Sandbox box;
    Outcome run = box.Play(
        "key SPACE\nkey DOWN\nkey SPACE\nkey RIGHT\nkey SPACE\n"  // one move
        "key SPACE\nmenu 32781\ndump\nmenu 32778\ndump\n");
    auto states = run.All("state");
    ASSERT_EQ(states.size(), 2u) << run.Stderr;
    EXPECT_EQ(states[0].Int("move_mode"), 1);
    EXPECT_EQ(states[0].Int("cursor"), 1);
    EXPECT_EQ(states[1].Int("move_mode"), 1);
    EXPECT_EQ(states[1].Int("cursor"), 2 + 2);
    EXPECT_EQ(states[1].Str("board"), LevelBoard(0));
}

// Opens the About box, taps, and counts the addresses opened.
size_t LinksOpened(const std::string& mode, int x, int y) {
    Sandbox box;
    Outcome run =
        box.Play("menu 32782\ntap " + std::to_string(x) + " " + std::to_string(y) + "\n", {mode});
    EXPECT_EQ(run.Last("exit").Int("code"), 0) << run.Stderr;
    for (const Event& shell : run.All("shell")) {
        EXPECT_EQ(shell.Str("verb"), "open");
        EXPECT_EQ(shell.Str("file"), "http://www.quarndle.example/");
    }
    return run.All("shell").size();
}

TEST(AboutBox, LinkAnswersInsideItsRectangleInBothModes) {
    struct Case {
        const char* mode;
        int x, y;
        size_t opened;
    } cases[] = {
        {"--qvga", 0, 190, 1},   {"--qvga", 239, 209, 1}, {"--qvga", 120, 200, 1},
        {"--qvga", 240, 200, 0}, {"--qvga", 100, 210, 0}, {"--qvga", 0, 189, 0},
        {"--vga", 0, 380, 1},    {"--vga", 479, 419, 1},  {"--vga", 240, 400, 1},
        {"--vga", 480, 400, 0},  {"--vga", 100, 420, 0},  {"--vga", 10, 379, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinksOpened(c.mode, c.x, c.y), c.opened) << c.mode << " " << c.x << "," << c.y;
}

TEST(AboutBox, SamePictureEachTimeAndThePlayGoesOnAfterIt) {
    Sandbox box;
    Outcome run = box.Play("key SPACE\nmenu 32782\nshot " + box.Path("first.png") +
                           "\nkey ESCAPE\nmenu 32782\nshot " + box.Path("second.png") +
                           "\nkey RETURN\nkey SPACE\ndump\n");
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_FALSE(box.Read("first.png").empty());
    EXPECT_EQ(box.Read("first.png"), box.Read("second.png"));
    EXPECT_EQ(run.Last("state").Int("move_mode"), 1);  // Space reached the game again
}

// In landscape the About box scrolls. Script points are the box's pixels as
// shown: the thumb dragged to the foot brings the link and the OK button up
// by the scroll range (40, and 79 doubled), and each answers there.
TEST(AboutBox, ScrolledInLandscapeItsLinkAndOkButtonAnswerWhereTheyAreDrawn) {
    struct Case {
        const char* Mode;
        int BarX, Foot, Range, Scale;
    } cases[] = {{"--qvga", 313, 213, 40, 1}, {"--vga", 627, 427, 79, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };
        int linkY = 200 * c.Scale - c.Range, okY = 221 * c.Scale - c.Range;
        Sandbox box;
        Outcome run =
            box.Play("menu 32782\ntap " + at(120 * c.Scale, linkY) +  // not yet there
                         "down " + at(c.BarX, 60 * c.Scale) + "move " + at(c.BarX, c.Foot) + "up " +
                         at(c.BarX, c.Foot) + "tap " + at(120 * c.Scale, linkY) + "tap " +
                         at(120 * c.Scale, okY) + "key SPACE\ndump\n",
                     {c.Mode, "--landscape"});
        ASSERT_EQ(run.Exit, 0) << run.Stderr;
        EXPECT_EQ(run.All("shell").size(), 1u);
        EXPECT_EQ(run.Last("state").Int("started"), 1);  // the box was gone: Space reached the game
    }
}

}  // namespace
