// The zolt program: the platform's entry, told the game's name, version and
// dump line, with the game's own --levels option.

#include <string>

#include "app/level_pack.h"
#include "app/state_line.h"
#include "engine/levels.h"
#include "platform/core/text_file.h"
#include "platform/host/zolt_main.h"
#include "platform/registry.h"

namespace {

LevelPack Pack;  // the level table points into it for the whole run

bool UseLevels(const char* path) {
    std::string error;
    if (!ReadLevelPack(path, &Pack, &error)) {
        ReportError(error);
        return false;
    }
    for (const std::string& warning : Pack.Warnings) ReportError(warning);
    UseLevelPack(Pack);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // ZOLT_COMMAND, ZOLT_NAME and ZOLT_VERSION come from the build (the project's version).
    SetProgramInfo(
        {ZOLT_COMMAND, ZOLT_NAME, ZOLT_VERSION, ZOLT_NAME ", the sliding-block puzzle."});
    SetStateLineSource(GameStateLine);
    const std::string help =
        "play the 64 levels of FILE instead of the built-in ones\n"
        "(a regular file of at most " +
        DescribeSize(LEVEL_PACK_LIMIT) + ")";
    AddProgramOption("--levels", "FILE", help.c_str(), UseLevels);
    SetRegistryChangeHandler(CatchUpWithStore);
    return ZoltMain(argc, argv);
}
