// Feeds arbitrary bytes to the script parser: a script it takes holds only
// commands in their ranges, in the order of their lines; a script it refuses
// gets one printable line naming the fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/core/text_file.h"
#include "platform/host/headless/script.h"
#include "platform/ui/window.h"
#include "tests/fuzz/fuzz_check.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ParseScript(in, &commands, &error)) {
        Check(error.rfind("script ", 0) == 0 && error.find('\n') == std::string::npos);
        Check(Printable(error) == error);
        return 0;
    }
    int line = 0;
    for (const ScriptCommand& command : commands) {
        Check(command.Line > line && static_cast<size_t>(command.Line) <= size);
        line = command.Line;
        Check(command.Op >= ScriptOp::Down && command.Op <= ScriptOp::Close);
        int most = SCRIPT_SIZE_FACTOR * std::max(ScreenWidth(), ScreenHeight());
        if (command.Op == ScriptOp::Size)
            Check(command.X >= 1 && command.Y >= 1 && command.X <= most && command.Y <= most);
        if (command.Op == ScriptOp::Shot) Check(!command.File.empty() && command.Frame >= -1);
    }
    return 0;
}
