/*
 * Reads the command line into HostOptions and builds the help text. Beside the built-in options it
 * keeps a list that other code extends through AddProgramOption; parsing and help both walk that
 * list, so additions must come before either. Parsing stops at the first error, leaving the
 * options read so far in place.
 */
#include "platform/host/options.h"

#include <charconv>
#include <cstring>

#include "platform/core/text_file.h"
#include "platform/host/script.h"
#include "platform/registry.h"

namespace {

bool ParseZoom(const char* text, int* zoom) {
    const char* end = text + std::strlen(text);
    // from_chars takes no leading space or plus sign, and next == end refuses trailing text: "4"
    // passes, while "4x", "", "0" and "17" fail. A number out of range is still stored in *zoom,
    // so the result must be checked.
    auto [next, status] = std::from_chars(text, end, *zoom);
    return status == std::errc() && next == end && *zoom >= 1 && *zoom <= 16;
}

ProgramInfo& Info() {
    static ProgramInfo info;
    return info;
}

}  // namespace

void SetProgramInfo(ProgramInfo info) { Info() = std::move(info); }
const ProgramInfo& Program() { return Info(); }

std::vector<ProgramOption>& ProgramOptions() {
    // Built at the first call, so an option can be added even while other files' globals are being
    // initialised.
    static std::vector<ProgramOption> options;
    return options;
}

void AddProgramOption(const char* name, const char* valueName, const char* help,
                      ProgramOptionHandler handler) {
    // A std::string cannot be made from null, so null becomes empty; an empty value name marks a
    // flag.
    ProgramOptions().push_back(ProgramOption{name, valueName == nullptr ? "" : valueName,
                                             help == nullptr ? "" : help, handler});
}

ParseOutcome ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Taking a value moves i on, so the loop does not read it as an option; null when the
        // arguments have run out.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        auto missing = [&]() {
            *error = "option '" + arg + "' needs a value";
            return ParseOutcome::Error;
        };
        // Help and version return at once, so later arguments are not checked, but an error before
        // them wins.
        if (arg == "--help" || arg == "-h") return ParseOutcome::Help;
        if (arg == "--version") return ParseOutcome::Version;
        if (arg == "--headless") {
            options->Headless = true;
        } else if (arg == "--qvga" || arg == "--vga") {
            // The last of the two given decides.
            options->Qvga = arg == "--qvga";
        } else if (arg == "--landscape") {
            options->Landscape = true;
        } else if (arg == "--store" || arg == "--script") {
            // An empty name would fall back to the user's own store or to standard input.
            const char* v = value();
            if (v == nullptr || *v == '\0') return missing();
            (arg == "--store" ? options->StorePath : options->ScriptPath) = v;
        } else if (arg == "--zoom") {
            const char* v = value();
            if (v == nullptr) return missing();
            if (!ParseZoom(v, &options->Zoom)) {
                *error = "zoom '" + std::string(v) + "' is not a whole number from 1 to 16";
                return ParseOutcome::Error;
            }
        } else {
            // Reached only when no built-in name matched, so an added option cannot replace a
            // built-in one.
            bool known = false;
            for (const ProgramOption& option : ProgramOptions()) {
                if (option.Name != arg) continue;
                known = true;
                const char* v = nullptr;
                // A flag leaves v null, and its handler is called with that.
                if (!option.ValueName.empty() && (v = value()) == nullptr) return missing();
                if (!option.Handler(v)) {
                    *error =
                        "bad value for '" + arg + "'" + (v == nullptr ? "" : ": " + std::string(v));
                    return ParseOutcome::Error;
                }
            }
            if (!known) {
                *error = "unknown option '" + arg + "'";
                return ParseOutcome::Error;
            }
        }
    }
    return ParseOutcome::Run;
}

std::string UsageText() {
    std::string text =
        "Usage: " + Program().Command + " [OPTION]...\n" + Program().Summary + "\n\n";
    text +=
        "  --vga              a 480 x 640 handheld screen (the default)\n"
        "  --qvga             a 240 x 320 handheld screen\n"
        "  --landscape        the screen turned sideways\n"
        "  --zoom N           show each screen pixel N times as large\n"
        "                     (default: the largest that fits the desktop)\n"
        "  --store FILE       keep the progress in FILE\n"
        "                     (a regular file of at most " +
        DescribeSize(REGISTRY_STORE_LIMIT) +
        ")\n"
        "  --headless         run without a window, driven by a script\n"
        "  --script FILE      the script of a headless run (default: standard input):\n"
        "                     a file or a pipe of at most " +
        DescribeSize(SCRIPT_LIMIT) + ", lines of at most " + DescribeSize(SCRIPT_LINE_LIMIT) + "\n";
    for (const ProgramOption& option : ProgramOptions()) {
        std::string left =
            "  " + option.Name + (option.ValueName.empty() ? "" : " " + option.ValueName);
        // Help starts at column 21, or one space after a longer name: 10 characters are padded to
        // 21, while 24 become 25.
        left.resize(std::max<size_t>(left.size() + 1, 21), ' ');
        std::string help = option.Help;  // its further lines under its first
        // Each newline is followed by 21 spaces; stepping 22 passes both and lands on the text of
        // the next line.
        for (size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += 22)
            help.insert(at + 1, 21, ' ');
        text += left + help + "\n";
    }
    text +=
        "  --help             show this help and exit\n"
        "  --version          show the version and exit\n"
        "\n"
        "Keys of the window besides the game's own:\n"
        "  F9                 turn the screen between portrait and landscape\n"
        "  F10 or Menu        open the Menu\n"
        "  F11                fill the display, or leave it\n";
    return text;
}
