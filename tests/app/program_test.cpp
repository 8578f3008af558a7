// What zolt says of itself: its name and the project's version, from the
// build, and its usage.

#include <gtest/gtest.h>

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

}  // namespace
