#pragma once
// The script of a headless run: one command a line, checked as a whole
// before anything runs, then read a command at a time as the run goes. CR,
// LF and CR LF all end a line, and a UTF-8 byte-order mark at the start is
// skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_file.h"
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

    bool operator==(const ScriptCommand&) const = default;
};

// Far above any real script.
constexpr size_t SCRIPT_LIMIT = size_t{16} << 20;
constexpr size_t SCRIPT_LINE_LIMIT = size_t{64} << 10;
// A size command's width and height: at most this many times the screen's
// longer side.
constexpr int SCRIPT_SIZE_FACTOR = 4;

// The commands of a script one at a time, its lines read from source as
// they are asked for.
class ScriptReader {
public:
    explicit ScriptReader(TextLines::Source source);
    // The next command; false after the last, or at a bad line, which *error
    // names with its number (bytes that are not printable show as \xNN).
    bool Next(ScriptCommand* command, std::string* error);
    // Reads what is left without looking at it.
    void SkipRest();

private:
    TextLines m_Lines;
};

// Reads the whole of a script, to its end, and keeps nothing: what its first
// bad line is (as ScriptReader says it), empty when none is.
std::string CheckScript(TextLines::Source source);
