#pragma once
// The command line of the program.

#include <string>
#include <vector>

#include "platform/host/zolt_main.h"

struct HostOptions {
    bool Headless = false;
    bool Qvga = false;
    bool Landscape = false;
    int Zoom = 0;  // 0: the largest that fits the desktop
    std::string StorePath;
    std::string ScriptPath;  // empty: standard input
    int ScreenWidth() const { return (Landscape ? 640 : 480) / (Qvga ? 2 : 1); }
    int ScreenHeight() const { return (Landscape ? 480 : 640) / (Qvga ? 2 : 1); }
};

enum class ParseOutcome { Run, Help, Version, Error };

struct ProgramOption {
    std::string Name;
    std::string ValueName;  // empty: a flag
    std::string Help;
    ProgramOptionHandler Handler;
};
std::vector<ProgramOption>& ProgramOptions();

// Fills *options from argv; on Error, *error says what is wrong.
ParseOutcome ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);
std::string UsageText();
