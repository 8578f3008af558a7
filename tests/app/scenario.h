#pragma once
// Runs the real program on the headless host with a script and reads back its
// JSON Lines output.

#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// One flat JSON object of the output; values are kept as their JSON text.
struct Event {
    std::map<std::string, std::string> Fields;

    bool Is(const std::string& name) const;
    std::string Str(const std::string& key) const;  // a string value, unescaped
    long long Int(const std::string& key) const;
    std::string Raw(const std::string& key) const;  // e.g. "[2,1]"
};

struct Outcome {
    int Exit = -1;  // exit status of the process
    std::string Stdout, Stderr;
    std::vector<Event> Events;

    std::vector<Event> All(const std::string& name) const;
    const Event& Last(const std::string& name) const;  // fails the test when absent
    std::vector<std::string> Captions() const;         // of every message box, in order
};

// How the program is run besides its arguments.
struct RunOptions {
    bool Unprivileged = false;     // without root's rights (see unprivileged.h)
    long long FileSizeLimit = -1;  // the largest file it may write, in bytes; -1: no change
    std::string Stdin = "/dev/null";
    std::string Stdout = "";                      // a file it writes to instead of a captured pipe
    bool StdoutReaderGone = false;                // a pipe that nobody reads any more
    std::map<std::string, std::string> Env = {};  // set, or removed when the value is empty
    // Why no twin can meet this run (see Sandbox::Exec); none meets unprivileged
    // runs, and the other build no file-size limit, anyway.
    std::string NoTwin = "";
};

// Runs argv[0] (a path) with argv as options say, and reads back its exit
// status, output and JSON Lines.
Outcome RunProgram(std::vector<std::string> argv, const RunOptions& options = {});

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// A temporary folder for one test's store, scripts and packs; removed at the end.
class Sandbox {
public:
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    void Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

    // Runs zolt --headless --store <store> [extra...] --script <script>.
    Outcome Play(const std::string& script, const std::vector<std::string>& extra = {},
                 const RunOptions& options = {}) const;
    // Runs zolt with exactly these arguments. An unprivileged run gets the
    // folder and all in it first. With ZOLT_COMPARE_WITH naming another
    // build's program (a command: the Windows build under Wine), or with
    // ZOLT_COMPARE_EVERY_FRAME set (this zolt making every frame's pixels), a
    // twin then runs them too, from the same files, and must do the same, byte
    // for byte.
    Outcome Exec(const std::vector<std::string>& args, const RunOptions& options = {}) const;

    TempFolder Temp{"zolt-app"};
    const std::string Dir = Temp.Path.string();
};

// Why the program cannot be run without root's rights here (a skip
// message); empty when it can.
std::string WhyNoUnprivilegedPlay();

// The progress value stored under name, or -1 when the store holds none.
long long StoredValue(const std::string& store, const std::string& name = "Save");
// The bytes of the binary value stored under name; empty when there is none.
std::vector<int> StoredBytes(const std::string& store, const std::string& name);

// The client point at the centre of cell (col, row) for the default screen
// (VGA portrait, client area 480 x 536: tile 32, origin (96, 108)).
struct Point {
    int X, Y;
};
Point CellCentre(int col, int row);

// Script lines for a stylus action at the centre of cell (col, row): "down",
// "move", "up" or "tap".
std::string At(const std::string& action, int col, int row);

// The 81 cell codes of built-in level index as the state line prints them,
// with the given cells changed to code.
struct CellCode {
    int Col, Row, Code;
};
std::string LevelBoard(int index, const std::vector<CellCode>& changes = {});

// A level pack of firstLevel, then the built-in levels from the second on.
std::string PackStartingWith(const std::string& firstLevel);

// A store holding value under "Save" (or another value name).
std::string StoreText(long long value, const std::string& name = "Save");

// The game's own texts the scenarios look for.
extern const char* const FIRST_HINT;
extern const char* const SOLVE_FIRST;
extern const char* const LONE_BLOCK;
extern const char* const LEVEL_ONE_DONE;
