// Shots that wait for a frame: the only way a script can show a move part-way
// through its animation.

#include <gtest/gtest.h>

#include <set>

#include "scenario.h"

namespace {

// Level index 2 in two moves; the second one's erasures begin at frame 27.
std::string SolveThirdLevel(const std::string& shots) {
    return "key SPACE\n" + At("down", 2, 4) + At("move", 4, 4) + At("up", 4, 4) + shots +
           At("down", 7, 4) + At("move", 5, 4) + At("up", 5, 4) + "dump\n";
}

TEST(Shot, WaitsForItsFrameDuringAMove) {
    Sandbox box;
    box.Write("store.reg", StoreText(2));
    Outcome run = box.Play(SolveThirdLevel("shot " + box.Path("erase.png") + " 28\nshot " +
                                           box.Path("before.png") + "\n"));
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(run.Last("state").Int("level"), 3);  // the move went on past the shot
    std::string erase = box.Read("erase.png"), before = box.Read("before.png");
    ASSERT_FALSE(erase.empty());
    EXPECT_NE(erase, before);
}

// A headless run draws a frame's pixels only when a shot looks at them; a
// window's frame sends on only what changed. Every frame of two moves
// (slides, falls, erasures, then the next level), the focus, an aimed move
// and the tool buttons' labels after each key, a turn and a smaller window,
// each shot; under every_frame. the run is compared, shots and all, with one
// that draws every frame.
TEST(Shot, ShowsEachFrameAsItWasComposed) {
    Sandbox box;
    box.Write("store.reg", StoreText(2));
    std::string script;
    for (int frame = 4; frame <= 33; ++frame)
        script +=
            "shot " + box.Path(std::to_string(frame) + ".png") + " " + std::to_string(frame) + "\n";
    script += SolveThirdLevel("");
    const char* keys[] = {"RIGHT", "SPACE", "RIGHT", "RIGHT", "LEFT", "SPACE", "DOWN",
                          "DOWN",  "DOWN",  "DOWN",  "DOWN",  "DOWN", "DOWN",  "DOWN",
                          "DOWN",  "DOWN",  "DOWN",  "DOWN",  "UP"};
    int shot = 0;
    for (const char* key : keys)
        script +=
            std::string("key ") + key + "\nshot " + box.Path("key" + std::to_string(shot++)) + "\n";
    Outcome run = box.Play(script + "rotate\nshot " + box.Path("turned.png") +
                           "\nsize 300 200\nshot " + box.Path("sized.png") + "\n");
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    std::set<std::string> frames, afterKeys;
    for (int frame = 4; frame <= 33; ++frame)
        frames.insert(box.Read(std::to_string(frame) + ".png"));
    for (int k = 0; k < shot; ++k) afterKeys.insert(box.Read("key" + std::to_string(k)));
    EXPECT_GE(frames.size(), 25u);
    EXPECT_GE(afterKeys.size(), 12u);
    EXPECT_FALSE(frames.count("") || afterKeys.count(""));
    EXPECT_NE(box.Read("turned.png"), box.Read("sized.png"));
}

TEST(Shot, WhoseFrameHasPassedOrNeverComesFailsTheRun) {
    Sandbox box;
    Outcome passed = box.Play("key SPACE\nshot " + box.Path("old.png") + " 1\n");
    EXPECT_EQ(passed.Exit, 1);
    EXPECT_NE(passed.Stderr.find("script line 2: frame 1 has passed"), std::string::npos);
    Outcome never = box.Play("shot " + box.Path("late.png") + " 999999\n");
    EXPECT_EQ(never.Exit, 1);
    EXPECT_EQ(never.Last("exit").Int("code"), 1);
}

}  // namespace
