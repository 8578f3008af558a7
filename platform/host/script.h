#pragma once
// The script of a headless run: one command a line, checked as a whole
// before anything runs.

#include <istream>
#include <string>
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

// Reads every command into *commands; false with *error naming the line of
// the first bad one.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>* commands, std::string* error);
