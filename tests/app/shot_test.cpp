// Shots that wait for a frame: the only way a script can show a move part-way
// through its animation.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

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

// A named pipe nobody reads fails the shot at once; one with a reader gets
// the picture.
TEST(Shot, ToANamedPipeWritesOnlyWhileItIsRead) {
    Sandbox box;
    ASSERT_EQ(mkfifo(box.Path("pipe").c_str(), 0600), 0);
    box.Write("script.txt", "shot " + box.Path("pipe") + "\n");
    Outcome unread = RunProgram({"/usr/bin/timeout", "20", ZOLT_EXE, "--headless", "--store",
                                 box.Path("store.reg"), "--script", box.Path("script.txt")});
    EXPECT_EQ(unread.Exit, 1) << "124: it waited for a reader";
    EXPECT_NE(unread.Stderr.find("script line 1: cannot write '" + box.Path("pipe") + "'"),
              std::string::npos)
        << unread.Stderr;

    // Opened for reading and writing, the pipe has a reader before the game
    // opens it and no end of file before the picture's last chunk.
    int fd = open(box.Path("pipe").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string picture;
    std::thread reader([&] {
        const std::string END = "IEND\xAE\x42\x60\x82";
        char buffer[4096];
        while (picture.size() < END.size() ||
               picture.compare(picture.size() - END.size(), END.size(), END) != 0) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return;
            picture.append(buffer, size_t(got));
        }
    });
    RunOptions options;
    options.NoTwin = "the pipe's reader is this test's, gone when the other build runs";
    Outcome read = box.Play("shot " + box.Path("pipe") + "\n", {}, options);
    reader.join();
    close(fd);
    EXPECT_EQ(read.Exit, 0) << read.Stderr;
    EXPECT_EQ(picture.substr(1, 3), "PNG");
}

}  // namespace
