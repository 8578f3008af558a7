// Feeds arbitrary bytes to the level-pack reader: a pack it takes holds 64
// well-formed levels and a value name of its own; a pack it refuses, and each
// warning, gets one printable line that starts with the pack's name.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/level_pack.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "platform/core/text_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckMessage(const std::string& message) {
    Check(message.rfind("p.txt:", 0) == 0 && message.find('\n') == std::string::npos);
    Check(Printable(message) == message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LevelPack pack;
    std::string error;
    if (!ParseLevelPack(text, "p.txt", &pack, &error)) {
        CheckMessage(error);
        return 0;
    }
    Check(pack.Levels.size() == LEVEL_COUNT);
    for (const std::string& level : pack.Levels) Check(ValidateLevelString(level.c_str(), nullptr));
    for (const std::string& warning : pack.Warnings) CheckMessage(warning);
    Check(pack.ValueName.size() == 21 && pack.ValueName.rfind("Save-", 0) == 0);
    return 0;
}
