// The README's pictures are what scripts/screenshots.sh draws with this build.

#include <gtest/gtest.h>

#include "tests/app/scenario.h"
#include "tests/support/same_files.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DocsImages, AreWhatTheScreenshotScriptDraws) {
    TempFolder drawn("zolt-docs-images");
    Outcome run = RunProgram({ZOLT_SCREENSHOTS, ZOLT_EXE, drawn.Path.string()});
    ASSERT_EQ(run.Exit, 0) << run.Stderr;
    ExpectSameFiles(ReadTree(drawn.Path), ReadTree(ZOLT_DOCS_IMAGES), "scripts/screenshots.sh",
                    "run scripts/screenshots.sh");
}

}  // namespace
