#pragma once
// The command line of the program: one table of options, the host's and the
// program's, that both reads the arguments and writes --help.

#include <functional>
#include <string>
#include <vector>

#include "platform/host/zolt_main.h"

struct HostOptions {
    bool Headless = false;
    bool Qvga = false;
    bool Landscape = false;
    bool ScreenChosen = false;  // --vga, --qvga or --landscape given
    int Zoom = 0;               // 0: the largest that fits the desktop
    std::string StorePath;
    std::string ScriptPath;  // empty: standard input
    int ScreenWidth() const { return (Landscape ? 640 : 480) / (Qvga ? 2 : 1); }
    int ScreenHeight() const { return (Landscape ? 480 : 640) / (Qvga ? 2 : 1); }
};

// The screen a window starts on where the display's room for it (its work
// area less the window's frame) is width x height: the 480 x 640 one where
// that fits at zoom 1, else turned where that fits, else the 240 x 320 one.
// A screen the player chose (--vga, --qvga, --landscape) is kept whatever
// the room.
struct ScreenSize {
    int Width, Height;
    bool operator==(const ScreenSize&) const = default;
};
ScreenSize StartingScreen(const HostOptions& options, int roomWidth, int roomHeight);

enum class ParseOutcome { Run, Help, Version, Error };

// Takes an option's value (null for a flag); false when it is not acceptable,
// with *error saying why (left empty: "bad value for ...").
using OptionHandler =
    std::function<bool(const char* value, HostOptions* options, std::string* error)>;

struct OptionRow {
    std::string Name;
    std::string ValueName;  // empty: a flag
    std::string Help;       // its further lines go under its first; empty: not listed
    OptionHandler Take;     // null: nothing to take
    ParseOutcome Outcome = ParseOutcome::Run;  // Help and Version end the reading
};

// Every option in the order --help lists them: the host's, the program's
// (AddProgramOption), then --help and --version.
std::vector<OptionRow> OptionTable();
std::vector<OptionRow>& ProgramOptions();

// Fills *options from argv; on Error, *error says what is wrong.
ParseOutcome ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);
std::string UsageText();
