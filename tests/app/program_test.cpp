// What zolt says of itself: its name and the project's version, from the
// build, and its usage.

#include <gtest/gtest.h>

#include <cstdlib>

#include "scenario.h"

namespace {

TEST(Program, VersionAndUsageNameTheGame) {
    Sandbox box;
    Outcome version = box.Exec({"--version"});
    EXPECT_EQ(version.Exit, 0);
    EXPECT_EQ(version.Stdout, "Zolt " ZOLT_VERSION "\n");
    Outcome help = box.Exec({"--help"});
    EXPECT_EQ(help.Exit, 0);
    EXPECT_EQ(help.Stdout.substr(0, help.Stdout.find("\n\n")),
              "Usage: zolt [OPTION]...\nZolt, the sliding-block puzzle.");
    EXPECT_NE(help.Stdout.find("  --levels FILE      play the 64 levels of FILE"),
              std::string::npos);
    Outcome bad = box.Exec({"--frobnicate"});
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_EQ(bad.Stderr,
              "zolt: unknown option '--frobnicate'\nTry 'zolt --help' for more information.\n");
}

// A scripted run opens no window, so it maps no window-system library: the
// dynamic loader, asked to name every file it loads, names none of them.
TEST(Program, AScriptedRunLoadsNoWindowLibrary) {
    Sandbox box;
    RunOptions options;
    options.Env["LD_DEBUG"] = "files";
    options.NoTwin = "the loader of this system names the files it maps";
    Outcome run = box.Play("key SPACE\nshot " + box.Path("shot.png") + "\n", {}, options);
    EXPECT_EQ(run.Exit, 0);
    ASSERT_NE(run.Stderr.find("libc.so"), std::string::npos) << "the loader named no file";
    for (const char* library : {"libSDL2", "libX11", "libxcb", "libwayland", "libGL"})
        EXPECT_EQ(run.Stderr.find(library), std::string::npos) << library;
}

}  // namespace
