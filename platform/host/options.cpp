/*
 * Reads the command line and writes the help from one table, which OptionTable builds anew on each
 * call from the host's rows, the program's and the closing ones. ParseHostOptions finds an
 * argument's row and lets its Take write into HostOptions; UsageText lists the same rows. Program
 * options and information have to be registered before either is called.
 */
#include "platform/host/options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/core/text_file.h"
#include "platform/host/headless/script.h"
#include "platform/registry.h"

namespace {

// The column where help starts; the key list written out in UsageText is spaced to the same 21.
constexpr size_t HELP_COLUMN = 21;

std::string NeedsValue(const std::string& name) { return "option '" + name + "' needs a value"; }

OptionHandler SetFlag(bool HostOptions::*flag, bool value) {
    return [flag, value](const char*, HostOptions* options, std::string*) {
        options->*flag = value;
        return true;
    };
}

// An empty name would fall back to the user's own store or to standard input.
OptionHandler SetPath(const char* name, std::string HostOptions::*path) {
    return [name, path](const char* value, HostOptions* options, std::string* error) {
        if (*value == '\0') {
            *error = NeedsValue(name);
            return false;
        }
        options->*path = value;
        return true;
    };
}

// ScreenChosen is set even for --vga, whose false is already the default: without it
// StartingScreen couldn't tell a request for 480 x 640 from none.
OptionHandler ChooseScreen(bool HostOptions::*flag, bool value) {
    return [flag, value](const char*, HostOptions* options, std::string*) {
        options->*flag = value;
        options->ScreenChosen = true;
        return true;
    };
}

bool SetZoom(const char* value, HostOptions* options, std::string* error) {
    const char* end = value + std::strlen(value);
    // Reading stops at the first character that can't belong to the number, so next has to reach
    // the end: 2x is refused though 2 was read. An empty or overflowing value shows in status.
    auto [next, status] = std::from_chars(value, end, options->Zoom);
    if (status == std::errc() && next == end && options->Zoom >= 1 && options->Zoom <= 16)
        return true;
    *error = "zoom '" + std::string(value) + "' is not a whole number from 1 to 16";
    return false;
}

std::vector<OptionRow> HostRows() {
    return {
        {"--vga", "", "a 480 x 640 handheld screen (the default)",
         ChooseScreen(&HostOptions::Qvga, false)},
        {"--qvga", "", "a 240 x 320 handheld screen", ChooseScreen(&HostOptions::Qvga, true)},
        {"--landscape", "", "the screen turned sideways",
         ChooseScreen(&HostOptions::Landscape, true)},
        {"--zoom", "N",
         "show each screen pixel N times as large\n"
         "(default: the largest that fits the desktop)",
         SetZoom},
        {"--store", "FILE",
         "keep the progress in FILE\n(a regular file of at most " +
             DescribeSize(REGISTRY_STORE_LIMIT) + ")",
         SetPath("--store", &HostOptions::StorePath)},
        {"--headless", "", "run without a window, driven by a script",
         SetFlag(&HostOptions::Headless, true)},
        {"--script", "FILE",
         "the script of a headless run (default: standard input):\na file or a pipe of at most " +
             DescribeSize(SCRIPT_LIMIT) + ", lines of at most " + DescribeSize(SCRIPT_LINE_LIMIT),
         SetPath("--script", &HostOptions::ScriptPath)},
    };
}

std::vector<OptionRow> EndRows() {
    // These rows have no Take: their outcome alone ends the parse. The empty help of -h keeps it
    // out of the listing.
    return {
        {"--help", "", "show this help and exit", nullptr, ParseOutcome::Help},
        {"-h", "", "", nullptr, ParseOutcome::Help},
        {"--version", "", "show the version and exit", nullptr, ParseOutcome::Version},
    };
}

// The option's line, its help beside it from HELP_COLUMN on.
std::string UsageLine(const OptionRow& option) {
    std::string left =
        "  " + option.Name + (option.ValueName.empty() ? "" : " " + option.ValueName);
    // At least one space follows a long name: --vga with its indent is 7 characters and is padded
    // to 21, while a left part of 25 grows to 26 and pushes its help right.
    left.resize(std::max(left.size() + 1, HELP_COLUMN), ' ');
    std::string help = option.Help;
    // Indents each further help line; the step of 22 passes the newline and the 21 spaces just put
    // in.
    for (size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += HELP_COLUMN + 1)
        help.insert(at + 1, HELP_COLUMN, ' ');
    return left + help + "\n";
}

ProgramInfo& Info() {
    // Built on the first call, so it is ready whichever source file's initializers ask first.
    static ProgramInfo info;
    return info;
}

StateLineSource& StateLine() {
    static StateLineSource source = nullptr;
    return source;
}

}  // namespace

ScreenSize StartingScreen(const HostOptions& options, int roomWidth, int roomHeight) {
    if (options.ScreenChosen) return {options.ScreenWidth(), options.ScreenHeight()};
    const ScreenSize tries[] = {{480, 640}, {640, 480}, {240, 320}};
    // The first fit wins: a room of 1000 x 600 is too low for 480 x 640 and gets 640 x 480. The
    // last size is returned even where it doesn't fit.
    for (const ScreenSize& screen : tries)
        if (screen.Width <= roomWidth && screen.Height <= roomHeight) return screen;
    return tries[2];
}

void SetProgramInfo(ProgramInfo info) { Info() = std::move(info); }
const ProgramInfo& Program() { return Info(); }

void SetStateLineSource(StateLineSource source) { StateLine() = source; }
StateLineSource ProgramStateLine() { return StateLine(); }

std::vector<OptionRow>& ProgramOptions() {
    static std::vector<OptionRow> options;
    return options;
}

void AddProgramOption(const char* name, const char* valueName, const char* help,
                      ProgramOptionHandler handler) {
    // The handler gives no reason, so a refusal gets the general bad value message of
    // ParseHostOptions. A null valueName makes a flag, whose handler is called with null.
    ProgramOptions().push_back(
        {name, valueName == nullptr ? "" : valueName, help == nullptr ? "" : help,
         [handler](const char* value, HostOptions*, std::string*) { return handler(value); }});
}

std::vector<OptionRow> OptionTable() {
    std::vector<OptionRow> table = HostRows();
    // The parser takes the first row that matches, so a program's option named like a host's is
    // listed but not reached.
    table.insert(table.end(), ProgramOptions().begin(), ProgramOptions().end());
    std::vector<OptionRow> end = EndRows();
    table.insert(table.end(), end.begin(), end.end());
    return table;
}

// What was set before an error stays in *options. A repeated option overwrites: --zoom 2 --zoom 3
// leaves 3.
ParseOutcome ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error) {
    std::vector<OptionRow> table = OptionTable();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto row = std::find_if(table.begin(), table.end(),
                                [&](const OptionRow& option) { return option.Name == arg; });
        if (row == table.end()) {
            *error = "unknown option '" + arg + "'";
            return ParseOutcome::Error;
        }
        const char* value = nullptr;
        if (!row->ValueName.empty()) {
            if (i + 1 == argc) {
                *error = NeedsValue(arg);
                return ParseOutcome::Error;
            }
            // The next argument is the value whatever it looks like: --store --vga names a file
            // --vga.
            value = argv[++i];
        }
        if (std::string why; row->Take && !row->Take(value, options, &why)) {
            *error = !why.empty() ? why
                                  : "bad value for '" + arg + "'" +
                                        (value == nullptr ? "" : ": " + std::string(value));
            return ParseOutcome::Error;
        }
        // Help and version end the reading where they stand: --help --bogus shows the help,
        // --bogus --help is an error.
        if (row->Outcome != ParseOutcome::Run) return row->Outcome;
    }
    return ParseOutcome::Run;
}

std::string UsageText() {
    std::string text =
        "Usage: " + Program().Command + " [OPTION]...\n" + Program().Summary + "\n\n";
    for (const OptionRow& option : OptionTable())
        if (!option.Help.empty()) text += UsageLine(option);
    return text +
           "\n"
           "Keys of the window besides the game's own:\n"
           "  F9                 turn the screen between portrait and landscape\n"
           "  F10 or Menu        open the Menu\n"
           "  F11                fill the display, or leave it\n";
}
