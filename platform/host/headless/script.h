#pragma once
// The script of a headless run: one command a line, checked as a whole
// before anything runs. CR, LF and CR LF all end a line, and a UTF-8
// byte-order mark at the start is skipped.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wintypes.h"

enum class ScriptOp { Down, Move, Up, Tap, Key, Menu, Answer, Size, Rotate, Dump, Shot, Close };

struct ScriptCommand {
    ScriptOp Op;
    int Line;
    int X = 0;  // also the width of size and the id of menu
    int Y = 0;  // also the height of size
    UINT Key = 0;
    char Char = 0;         // the character a letter key delivers
    int Answer = 0;        // IDOK, IDYES or IDNO
    std::string File;      // of shot
    long long Frame = -1;  // of shot: the frame count to wait for, -1 for now
};

// Far above any real script, and bounds what a run may hold in memory.
constexpr size_t SCRIPT_LIMIT = size_t{16} << 20;
constexpr size_t SCRIPT_LINE_LIMIT = size_t{64} << 10;
// A size command's width and height: at most this many times the screen's
// longer side.
constexpr int SCRIPT_SIZE_FACTOR = 4;

// Reads every command into *commands; false with *error naming the line of
// the first bad one (bytes that are not printable show as \xNN), or when the
// script is larger than SCRIPT_LIMIT.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>* commands, std::string* error);
// The same for a script already read, of at most SCRIPT_LIMIT bytes.
bool ParseScriptText(std::string_view text, std::vector<ScriptCommand>* commands,
                     std::string* error);
