// Feeds arbitrary bytes to the script parser: a script it takes holds only
// commands in their ranges, in the order of their lines; a script it refuses
// gets one printable line naming the fault; read in small pieces, as a pipe
// gives it, it reads the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/text_file.h"
#include "platform/host/headless/script.h"
#include "platform/ui/window.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands, pieced;
    std::string error, piecedError;
    ScriptReader reader(PiecesOf(text, SIZE_MAX));
    for (ScriptCommand command; reader.Next(&command, &error);) commands.push_back(command);
    ScriptReader small(PiecesOf(text, 1 + size % 7));
    for (ScriptCommand command; small.Next(&command, &piecedError);) pieced.push_back(command);
    Check(pieced == commands && piecedError == error);
    if (!error.empty()) {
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
