// The zolt program: the platform's entry, told the game's name, version and
// dump line, with the game's own --levels and --pack options.

#include <string>

#include "app/generated_pack.h"
#include "app/level_pack.h"
#include "app/state_line.h"
#include "engine/levels.h"
#include "platform/core/text_file.h"
#include "platform/host/zolt_main.h"
#include "platform/registry.h"

namespace {

LevelPack Pack;  // the level table points into it for the whole run
bool PackChosen = false;

// One pack a run: a second --levels or --pack is refused.
bool FirstPack() {
    if (!PackChosen) return PackChosen = true;
    ReportError("one pack at a time: --levels and --pack go alone");
    return false;
}

bool UseLevels(const char* path) {
    if (!FirstPack()) return false;
    std::string error;
    if (!ReadLevelPack(path, &Pack, &error)) {
        ReportError(error);
        return false;
    }
    for (const std::string& warning : Pack.Warnings) ReportError(warning);
    UseLevelPack(Pack);
    return true;
}

// A whole number of decimal digits, nothing else, from 1 to the most.
bool UsePack(const char* text) {
    if (!FirstPack()) return false;
    std::string digits = text;
    int64_t number = 0;
    bool whole = !digits.empty() && digits.size() <= 10 &&
                 digits.find_first_not_of("0123456789") == std::string::npos;
    if (whole) number = std::stoll(digits);
    if (!whole || number < 1 || number > MOST_PACK_NUMBER) {
        ReportError("--pack takes a whole number from 1 to " + std::to_string(MOST_PACK_NUMBER) +
                    ", not '" + Printable(digits) + "'");
        return false;
    }
    UseGeneratedPack(static_cast<uint32_t>(number));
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
    AddProgramOption("--pack", "N",
                     "play generated pack N (1 to 2147483647), the levels of\n"
                     "zolt-solve --pack N, made while you play",
                     UsePack);
    SetRegistryChangeHandler(CatchUpWithStore);
    return ZoltMain(argc, argv);
}
