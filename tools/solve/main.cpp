// zolt-solve: proves, measures and makes levels with the game's own rules.
//   zolt-solve [--json] [--limit BOARDS] LEVEL     one level in the level format
//   zolt-solve --all [--json | --markdown | --fewest] [--limit BOARDS]
//   zolt-solve --analyse [--json] [--limit BOARDS] [--memory MIB] (LEVEL | FILE | --all)
//   zolt-solve --check [--limit BOARDS] FILE        proves every level of a pack
//   zolt-solve --generate SEED --blocks N --colours DIGITS --moves LO-HI
//              [--shape NAME] [--lock] [--tries N] [--limit BOARDS]
//   zolt-solve --pack SEED                          a pack of 64 new levels
//   zolt-solve --table SEED                         the built-in table, designed afresh
// Exit status: 0 solvable (or done), 1 not solvable, 2 bad input or usage (a
// pack the game refuses, output that could not be written), 3 gave up at the
// board limit or the memory bound (neither proven).
//   zolt-solve --help | --version

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/level_pack.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "platform/core/text_file.h"
#include "solver/analyse.h"
#include "solver/design.h"
#include "tools/solve/report.h"

namespace {

// Worse does not rank these by number: 1 outranks 3, since one level shown unsolvable settles the
// answer for a whole set.
constexpr int EXIT_UNSOLVABLE = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_GAVE_UP = 3;

// The ceilings for numbers on the command line. NumberOf checks against MOST_BOARDS alone, so that
// must stay the largest: with a higher ceiling elsewhere, a value could pass the first check and
// then be replaced by the fallback.
constexpr int64_t MOST_BOARDS = 1'000'000'000'000;
constexpr int64_t MOST_TRIES = 10'000'000;
constexpr int64_t MOST_SEED = 0xFFFFFFFF;
constexpr int64_t MOST_MEMORY_MIB = int64_t{1} << 20;
constexpr int MOST_BLOCKS = 40;
constexpr int MOST_MOVES = 40;

// The text of --help, which the manual page is also made from.
const char* const HELP =
    "Usage: zolt-solve [--json] [--limit BOARDS] LEVEL\n"
    "  or:  zolt-solve --all [--json | --markdown | --fewest] [--limit BOARDS]\n"
    "  or:  zolt-solve --analyse [--json] [--limit BOARDS] [--memory MIB] (LEVEL | FILE | --all)\n"
    "  or:  zolt-solve --check [--limit BOARDS] FILE\n"
    "  or:  zolt-solve --generate SEED --blocks N --colours DIGITS --moves LO-HI [OPTION]...\n"
    "  or:  zolt-solve --pack SEED | --table SEED\n"
    "Proves Zolt levels solvable by the game's own rules and prints a shortest solution;\n"
    "measures how hard a level is; makes new levels and packs of 64.\n"
    "\n"
    "  LEVEL              one level in the level format: 9 rows of 9 cells, top to\n"
    "                     bottom, separated by '/' (1-9 that many walls, # an empty\n"
    "                     cell, a-h a block of colour 1-8)\n"
    "  FILE               a level pack, as zolt --levels reads it: 64 levels, one\n"
    "                     a line ('#' starts a comment); an argument of level\n"
    "                     characters only is a level unless such a file exists\n"
    "  --all              every built-in level, in order of play\n"
    "  --analyse          every board the level can reach: fewest moves, distinct\n"
    "                     shortest solutions, losing first moves, dead boards, a\n"
    "                     random player's chance, chain reactions, the ideas used\n"
    "  --check            every level of the pack FILE proven, after the game's own\n"
    "                     refusals and warnings, each with its line\n"
    "  --json             one JSON object a line for each level\n"
    "  --markdown         with --all: the page of the levels and their measures\n"
    "  --fewest           with --all: the game's table of each level's fewest moves,\n"
    "                     as C++ source\n"
    "  --limit BOARDS     give up after BOARDS boards (default: 1000000; 0: no limit)\n"
    "  --memory MIB       with --analyse, --markdown or --generate: give up on a\n"
    "                     board whose analysis would take more than MIB MiB\n"
    "                     (default: 1024)\n"
    "  --pack SEED        a pack of 64 new levels, in the level-pack format\n"
    "  --table SEED       the built-in table, designed afresh (seed 1 is the game's)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Generating:\n"
    "  --generate SEED    the seed of the random boards\n"
    "  --blocks N         N blocks on each board, two or more of each colour\n"
    "  --colours DIGITS   the colours used, as distinct digits 1-8\n"
    "  --moves LO-HI      keep boards whose shortest solution has LO to HI moves\n"
    "  --shape NAME       the walls' family: open, steps, pits, shelves, corridors,\n"
    "                     trays or ledges (default: any)\n"
    "  --lock             build in a lock that only a chain reaction opens\n"
    "                     (three colours or more)\n"
    "  --tries N          boards to try (default: 200)\n"
    "  --limit BOARDS     give up on a board after BOARDS boards (default: 200000)\n"
    "\n"
    "Exit status:\n"
    "  0  solvable (every level, with --all or a pack), or done\n"
    "  1  not solvable (a level of the pack)\n"
    "  2  bad input or usage (a pack the game refuses), or output that could not\n"
    "     be written\n"
    "  3  gave up at the board limit or the memory bound, or ran out of memory:\n"
    "     neither proven\n";

// Options and whether each takes a value.
const std::map<std::string, bool> OPTIONS = {
    {"--json", false},    {"--markdown", false}, {"--all", false},     {"--analyse", false},
    {"--lock", false},    {"--help", false},     {"--version", false}, {"--limit", true},
    {"--generate", true}, {"--blocks", true},    {"--colours", true},  {"--moves", true},
    {"--shape", true},    {"--tries", true},     {"--pack", true},     {"--table", true},
    {"--memory", true},   {"--fewest", false},   {"--check", false},
};

// Options maps each option given to its value, empty for a flag, and Levels holds the arguments
// that do not start with two dashes, in order. A name appears once, as Parse refuses repeats.
struct Arguments {
    std::map<std::string, std::string> Options;
    std::vector<std::string> Levels;

    bool Has(const std::string& name) const { return Options.count(name) > 0; }
};

// The fault goes on one line, with where to find the usage.
int BadUsage(const std::string& fault) {
    std::fprintf(stderr, "zolt-solve: %s (zolt-solve --help shows the usage)\n", fault.c_str());
    return EXIT_BAD_INPUT;
}

// Splits the arguments by the OPTIONS table and checks only their form; the numbers, the
// combinations and the count of levels are left to Run and the modes it calls. On failure *fault
// says why and *args holds what was read so far.
bool Parse(int argc, char** argv, Arguments* args, std::string* fault) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only a leading double dash makes an option, so an argument with a single dash counts as
        // a level or file name.
        if (arg.rfind("--", 0) != 0) {
            args->Levels.push_back(arg);
            continue;
        }
        auto option = OPTIONS.find(arg);
        if (option == OPTIONS.end()) {
            *fault = "unknown option '" + arg + "'";
            return false;
        }
        if (args->Has(arg)) {
            *fault = arg + " given twice";
            return false;
        }
        std::string value;
        if (option->second) {
            // The next argument is the value whatever it looks like: in --limit --all the value is
            // --all, which the number check then refuses.
            if (++i == argc) {
                *fault = arg + " needs a value";
                return false;
            }
            value = argv[i];
        }
        args->Options[arg] = value;
    }
    return true;
}

// A whole decimal number from least to most and nothing else: no sign, no
// blanks, no exponent.
bool WholeNumber(const std::string& text, int64_t least, int64_t most, int64_t* value) {
    // At most 18 digits keeps std::stoll from overflowing, as 999999999999999999 is below 2^63 -
    // 1. Leading zeros count towards the 18, and 007 reads as 7.
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int64_t number = std::stoll(text);
    if (number < least || number > most) return false;
    *value = number;
    return true;
}

// The option's value as such a number, when the option is given.
bool ParseNumber(const Arguments& args, const std::string& name, int64_t least, int64_t most,
                 int64_t* value, std::string* fault) {
    auto given = args.Options.find(name);
    // An option not given is no fault and leaves *value alone, so a caller can put a default there
    // first.
    if (given == args.Options.end() || WholeNumber(given->second, least, most, value)) return true;
    *fault = name + " takes a whole number from " + std::to_string(least) + " to " +
             std::to_string(most) + ", not '" + given->second + "'";
    return false;
}

struct NumberRange {
    const char* Option;
    int64_t Least, Most;
};

// Every number an option takes, checked before anything else: the first bad
// one is the one named.
const NumberRange NUMBERS[] = {
    {"--limit", 0, MOST_BOARDS},      {"--tries", 1, MOST_TRIES}, {"--blocks", 2, MOST_BLOCKS},
    {"--generate", 0, MOST_SEED},     {"--pack", 0, MOST_SEED},   {"--table", 0, MOST_SEED},
    {"--memory", 1, MOST_MEMORY_MIB},
};

// Run calls this before it picks a mode, so NumberOf can later drop its fault text without hiding
// a bad number.
bool NumbersAreWhole(const Arguments& args, std::string* fault) {
    for (const NumberRange& n : NUMBERS) {
        int64_t ignored;
        if (!ParseNumber(args, n.Option, n.Least, n.Most, &ignored, fault)) return false;
    }
    return true;
}

// The option's number, or fallback when it is not given: ParseNumber writes over the parameter
// only for an option that is present and in range. The range here is the widest one, as
// NumbersAreWhole has already applied the option's own.
int64_t NumberOf(const Arguments& args, const char* option, int64_t fallback) {
    std::string ignored;
    ParseNumber(args, option, 0, MOST_BOARDS, &fallback, &ignored);
    return fallback;
}

// The memory bound of an analysis, in bytes.
int64_t MemoryOf(const Arguments& args) {
    // From MiB to bytes: 1024 << 20 is 1073741824. The ceiling of 2^20 MiB becomes 2^40, well
    // within 64 bits.
    return NumberOf(args, "--memory", DEFAULT_MEMORY_MIB) << 20;
}

// Says which bound an analysis gave up at, where it was the memory's.
void ExplainGaveUp(const LevelAnalysis& a, const Arguments& args) {
    if (!a.OverMemory) return;
    std::fprintf(stderr, "zolt-solve: the analysis would take more than %lld MiB (--memory MIB)\n",
                 static_cast<long long>(MemoryOf(args) >> 20));
}

// Every option given must be one that what is asked for (mode) takes.
bool OnlyThese(const Arguments& args, const std::string& mode, const std::set<std::string>& allowed,
               std::string* fault) {
    // The first option outside the list is the one named. The map keeps its keys sorted, so which
    // one that is does not depend on the order typed.
    for (const auto& [name, value] : args.Options) {
        if (allowed.count(name)) continue;
        *fault = name + " does not go with " + mode;
        return false;
    }
    return true;
}

// A line on stderr that counts the boards of a long search, for a person
// watching: only on a terminal, only after the first second.
class TerminalProgress {
public:
    // The second of silence counts from here, so an object made anew for each level stays quiet on
    // quick ones.
    explicit TerminalProgress(const std::string& label)
        : Label(label), Start(std::chrono::steady_clock::now()) {}
    ~TerminalProgress() {
        // Returns to the start of the line and erases it, so that a shell prompt or message does
        // not land on the old count. Nothing is written when no count was shown.
        if (Shown) std::fputs("\r\x1b[K", stderr);
    }

    void Show(const std::string& what) {
        // When stderr goes to a file or pipe, it gets none of these control sequences.
        if (!isatty(STDERR_FILENO)) return;
        if (std::chrono::steady_clock::now() - Start < std::chrono::seconds(1)) return;
        // Each count overwrites the last: carriage return, erase to the end of the line, then the
        // new text without a newline.
        std::fprintf(stderr, "\r\x1b[K%s: %s", Label.c_str(), what.c_str());
        Shown = true;
    }

    // The callback holds a pointer to this object and the pointer done, not copies of what they
    // point to, so both must outlive the search that calls it. Callers pass a string literal or
    // take the default.
    SearchProgress Boards(const char* done = "searched") {
        return [this, done](int64_t boards) { Show(std::to_string(boards) + " boards " + done); };
    }

private:
    std::string Label;
    std::chrono::steady_clock::time_point Start;
    bool Shown = false;
};

bool ReadLevel(const std::string& text, ::Board* board) {
    std::string error;
    if (ParseLevelString(text.c_str(), board, &error)) return true;
    std::fprintf(stderr, "zolt-solve: bad level: %s\n", error.c_str());
    return false;
}

// A pack file, not a level: an argument with a character no level has, or
// a file of that name.
bool IsPackFile(const std::string& argument) {
    // An argument such as pack.txt counts as a file even when none exists, so the message about it
    // comes from the pack reader and not from the level reader. The name abc, all level
    // characters, needs the file to be there.
    if (argument.find_first_not_of("123456789#abcdefgh/") != std::string::npos) return true;
    return access(argument.c_str(), F_OK) == 0;
}

bool ReadPack(const std::string& path, LevelPack* pack) {
    std::string error;
    if (ReadLevelPack(path, pack, &error)) return true;
    std::fprintf(stderr, "zolt-solve: %s\n", error.c_str());
    return false;
}

::Board PackBoard(const LevelPack& pack, int level) {
    return LevelBoard(pack.Levels[level].c_str());
}

// "pack.txt:12: level 9", as the game names a level in its messages.
std::string PackLabel(const std::string& path, const LevelPack& pack, int level) {
    // Indices run from 0, while the level number shown runs from 1.
    return Printable(path) + ":" + std::to_string(pack.Lines[level]) + ": level " +
           std::to_string(level + 1);
}

// "levels 3, 12 and 40"
std::string LevelList(const std::vector<int>& levels) {
    // Two levels give "levels 3 and 12". An empty list would leave the bare word, so callers test
    // for one first.
    std::string text = levels.size() == 1 ? "level " : "levels ";
    for (size_t i = 0; i < levels.size(); ++i)
        text += (i == 0 ? "" : i + 1 == levels.size() ? " and " : ", ") + std::to_string(levels[i]);
    return text;
}

int ExitFor(SolveStatus status) {
    if (status == SolveStatus::Solved) return 0;
    return status == SolveStatus::GaveUp ? EXIT_GAVE_UP : EXIT_UNSOLVABLE;
}

// An analysis cut short does not prove a level unsolvable, so Complete is looked at before
// FewestMoves. A negative FewestMoves stands for no solution.
int ExitFor(const LevelAnalysis& a) {
    if (!a.Complete) return EXIT_GAVE_UP;
    return a.FewestMoves >= 0 ? 0 : EXIT_UNSOLVABLE;
}

// The worse of two outcomes: not solvable over gave up over solvable.
int Worse(int a, int b) {
    // 3 is the larger number but the milder outcome: Worse(1, 3) is 1 and Worse(0, 3) is 3.
    // Callers start from 0 and pass the status of each level through here in turn.
    if (a == EXIT_UNSOLVABLE || b == EXIT_UNSOLVABLE) return EXIT_UNSOLVABLE;
    return std::max(a, b);
}

const char* const CELLS_NOTE = "Cells are (column, row), counted from 0 at the top left.";

// Without --all, Levels must hold an argument, which Run has seen to. The result is the exit
// status: the worst of all levels, or that of the one level given.
int Solve(const Arguments& args, int64_t limit) {
    bool json = args.Has("--json"), fewest = args.Has("--fewest");
    if (args.Has("--all")) {
        int worst = 0;
        std::vector<int> figures;
        // The note belongs to the text report; in JSON or C++ source it would be a stray line.
        if (!json && !fewest) std::puts(CELLS_NOTE);
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            TerminalProgress progress("level " + std::to_string(level + 1));
            SolveResult result = SolveBoard(BuiltinBoard(level), limit, progress.Boards());
            worst = Worse(worst, ExitFor(result.Status));
            // An unsolved level adds a figure too, which keeps the list in step with the level
            // numbers; the table is then not printed at all.
            figures.push_back(int(result.Moves.size()));
            std::string text = json ? JsonReport(level, result) + "\n"
                                    : TextReport("Level " + std::to_string(level + 1), result);
            if (!fewest) std::fputs(text.c_str(), stdout);
        }
        // The table is all or nothing, because a level not proven has no fewest number of moves to
        // put in it.
        if (fewest && worst == 0) std::fputs(FewestMovesSource(figures).c_str(), stdout);
        if (fewest && worst != 0) std::fputs("zolt-solve: a level could not be proven\n", stderr);
        return worst;
    }
    ::Board board{};
    if (!ReadLevel(args.Levels[0], &board)) return EXIT_BAD_INPUT;
    TerminalProgress progress("zolt-solve");
    SolveResult result = SolveBoard(board, limit, progress.Boards());
    if (!json) std::puts(CELLS_NOTE);
    // An index of -1 marks a level that has no place in a table.
    std::string text = json ? JsonReport(-1, result) + "\n" : TextReport("Level", result);
    std::fputs(text.c_str(), stdout);
    return ExitFor(result.Status);
}

// Covers the built-in levels, a pack and a single level. For the first two, each takes one
// function that gives the board and one that gives the label, so both kinds of table are measured,
// printed and ranked by the same loop.
int Analyse(const Arguments& args, int64_t limit) {
    bool json = args.Has("--json"), markdown = args.Has("--markdown");
    auto print = [&](int index, const std::string& label, const LevelAnalysis& a) {
        std::string text = json ? AnalysisJson(index, a) + "\n" : AnalysisText(label, a);
        std::fputs(text.c_str(), stdout);
    };
    // Every level of a table, each printed as it is measured or kept for
    // the page; the worst exit status.
    auto each = [&](auto boardOf, auto labelOf, std::vector<LevelAnalysis>* kept) {
        // kept is null unless the levels page was asked for; with it, no level is printed until
        // all are done.
        int worst = 0;
        for (int level = 0; level < LEVEL_COUNT; ++level) {
            TerminalProgress progress("level " + std::to_string(level + 1));
            LevelAnalysis a =
                AnalyseBoard(boardOf(level), limit, progress.Boards("listed"), MemoryOf(args));
            ExplainGaveUp(a, args);
            worst = Worse(worst, ExitFor(a));
            if (kept != nullptr)
                kept->push_back(a);
            else
                print(level, labelOf(level), a);
        }
        return worst;
    };
    if (args.Has("--all")) {
        std::vector<LevelAnalysis> analyses;
        int worst = each(
            BuiltinBoard, [](int level) { return "Level " + std::to_string(level + 1); },
            markdown ? &analyses : nullptr);
        // The page is written only when every level was fully analysed and is solvable; otherwise
        // stdout stays empty and stderr gets a line.
        if (markdown && worst == 0) std::fputs(LevelsMarkdown(analyses).c_str(), stdout);
        if (markdown && worst != 0)
            std::fputs("zolt-solve: a level could not be measured\n", stderr);
        return worst;
    }
    // Run has refused --markdown and --fewest without --all, so only the text and JSON forms reach
    // this point.
    if (IsPackFile(args.Levels[0])) {
        LevelPack pack;
        if (!ReadPack(args.Levels[0], &pack)) return EXIT_BAD_INPUT;
        return each([&](int level) { return PackBoard(pack, level); },
                    [&](int level) { return PackLabel(args.Levels[0], pack, level); }, nullptr);
    }
    ::Board board{};
    if (!ReadLevel(args.Levels[0], &board)) return EXIT_BAD_INPUT;
    TerminalProgress progress("zolt-solve");
    LevelAnalysis a = AnalyseBoard(board, limit, progress.Boards("listed"), MemoryOf(args));
    ExplainGaveUp(a, args);
    print(-1, "Level", a);
    return ExitFor(a);
}

// --check: the pack as the game reads it, then every level proven.
int Check(const Arguments& args, int64_t limit) {
    const std::string& path = args.Levels[0];
    LevelPack pack;
    // A pack that cannot be read ends here with status 2, before any level is solved.
    if (!ReadPack(path, &pack)) return EXIT_BAD_INPUT;
    // Warnings are printed but do not change the exit status.
    for (const std::string& warning : pack.Warnings) std::printf("%s\n", warning.c_str());
    int worst = 0;
    std::vector<int> unsolvable, undecided;
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        TerminalProgress progress("level " + std::to_string(level + 1));
        const ::Board board = PackBoard(pack, level);
        // The solver counts a board with no block as cleared already, but the
        // game ends a level only after a move: such a level never ends.
        const bool moveless = CountBlocks(board) == 0;
        SolveResult result = SolveBoard(board, limit, progress.Boards());
        // Set before the status is used, so that the exit status, the summary's list and the
        // verdict agree.
        if (moveless) result.Status = SolveStatus::Unsolvable;
        worst = Worse(worst, ExitFor(result.Status));
        std::string verdict =
            moveless ? "cannot be solved: there is no block to move"
            : result.Status == SolveStatus::Solved
                ? "solvable in " + std::to_string(result.Moves.size()) + " moves"
            : result.Status == SolveStatus::Unsolvable
                ? "cannot be solved"
                : "gave up after " + std::to_string(result.StatesExplored) + " boards";
        if (result.Status == SolveStatus::Unsolvable) unsolvable.push_back(level + 1);
        if (result.Status == SolveStatus::GaveUp) undecided.push_back(level + 1);
        std::printf("%s: %s\n", PackLabel(path, pack, level).c_str(), verdict.c_str());
    }
    // With level 3 unsolvable and level 12 undecided, the line after the file name reads: not
    // playable: level 3 cannot be solved; level 12 undecided within the limit.
    std::string summary = Printable(path) + ": ";
    if (worst == 0) summary += "playable, every level proven solvable";
    if (!unsolvable.empty())
        summary += "not playable: " + LevelList(unsolvable) + " cannot be solved";
    if (!undecided.empty())
        summary += std::string(unsolvable.empty() ? "" : "; ") + LevelList(undecided) +
                   " undecided within the limit";
    std::printf("%s\n", summary.c_str());
    return worst;
}

// Each digit becomes a colour code in the order given: 31 gives 3, then 1. A repeat such as 11
// fails, since insert reports that the digit was there already, and so does an empty text. Codes
// read before a fault stay in *codes.
bool ParseColours(const std::string& text, std::vector<int>* codes) {
    std::set<char> seen;
    for (char c : text) {
        if (c < '1' || c > '8' || !seen.insert(c).second) return false;
        codes->push_back(c - '0');
    }
    return !codes->empty();
}

// Splits at the first dash: 3-6 gives 3 and 6. The text 5 has no dash, 6-3 is out of order and
// 3--6 leaves -6, which WholeNumber refuses. *low may be set even on failure, so the two count
// only after success.
bool ParseMoves(const std::string& text, int64_t* low, int64_t* high) {
    size_t dash = text.find('-');
    return dash != std::string::npos && WholeNumber(text.substr(0, dash), 1, MOST_MOVES, low) &&
           WholeNumber(text.substr(dash + 1), 1, MOST_MOVES, high) && *low <= *high;
}

bool ParseShape(const std::string& name, Shape* shape) {
    for (int s = 0; s < SHAPE_COUNT; ++s)
        if (name == ShapeName(Shape(s))) {
            *shape = Shape(s);
            return true;
        }
    return false;
}

// Walks the same shapes as ParseShape, so the usage message names just the ones that are accepted.
std::string ShapeNames() {
    std::string names;
    for (int s = 0; s < SHAPE_COUNT; ++s)
        names += (s ? ", " : "") + std::string(ShapeName(Shape(s)));
    return names;
}

// --generate: candidate boards for a person to choose from, each with its
// measures, as soon as it is found.
int Generate(const Arguments& args) {
    std::string fault;
    if (!OnlyThese(args, "--generate",
                   {"--generate", "--blocks", "--colours", "--moves", "--shape", "--lock",
                    "--tries", "--limit", "--memory"},
                   &fault))
        return BadUsage(fault);
    for (const char* needed : {"--blocks", "--colours", "--moves"})
        if (!args.Has(needed)) return BadUsage(std::string("--generate needs ") + needed);
    // The zero fallbacks for the seed and the blocks go unused, as both options are known to be
    // present by now.
    int64_t seed = NumberOf(args, "--generate", 0), blocks = NumberOf(args, "--blocks", 0);
    int64_t tries = NumberOf(args, "--tries", 200), limit = NumberOf(args, "--limit", 200000);
    int64_t low = 0, high = 0;
    std::vector<int> codes;
    const std::string& colours = args.Options.at("--colours");
    if (!ParseColours(colours, &codes))
        return BadUsage("--colours takes distinct colour digits 1 to 8, not '" + colours + "'");
    // Two blocks a colour is the least: three colours need six, so --blocks 5 fails with them.
    if (blocks < 2 * int64_t(codes.size()))
        return BadUsage("--blocks " + std::to_string(blocks) + " is too few for " +
                        std::to_string(codes.size()) + " colours of two blocks or more");
    if (!ParseMoves(args.Options.at("--moves"), &low, &high))
        return BadUsage("--moves takes a range like 3-6 within 1 to " + std::to_string(MOST_MOVES) +
                        ", not '" + args.Options.at("--moves") + "'");
    Recipe recipe;
    if (args.Has("--shape") && !ParseShape(args.Options.at("--shape"), &recipe.Family))
        return BadUsage("--shape takes one of " + ShapeNames() + ", not '" +
                        args.Options.at("--shape") + "'");
    recipe.MinBlocks = recipe.MaxBlocks = int(blocks);
    // The recipe takes only how many colours there are; the digits themselves come in with
    // Recolour, after the analysis.
    recipe.Colours = int(codes.size());
    if (args.Has("--lock")) recipe.Plant = Mechanism::LOCK;
    if (recipe.Plant != Mechanism::NONE && codes.size() < 3)
        return BadUsage("--lock needs three colours or more in --colours");
    // One Dice is handed to every try in turn, so a board depends on the seed and on the tries
    // before it.
    Dice dice{uint64_t(seed)};
    for (int64_t attempt = 0; attempt < tries; ++attempt) {
        ::Board board;
        // A try that yields no board still counts towards --tries.
        if (!MakeCandidate(recipe, &dice, &board)) continue;
        LevelAnalysis a = AnalyseBoard(board, limit, nullptr, MemoryOf(args));
        // Boards without a solution drop out here too: their FewestMoves is negative, and low is
        // at least 1.
        if (!a.Complete || a.FewestMoves < low || a.FewestMoves > high) continue;
        Recolour(&board, codes);
        std::printf("%s  %s, %d moves, %s solutions, losing %d of %d, random %.3g, chain %s\n",
                    EncodeLevel(board).c_str(), ShapeName(ClassifyShape(board)), a.FewestMoves,
                    std::to_string(a.ShortestSolutions).c_str(), a.LosingFirstMoves, a.FirstMoves,
                    a.WinChance, ChainName(a.Chain));
        // Flushed for each board, since output to a pipe or file would otherwise wait until the
        // buffer fills.
        std::fflush(stdout);
    }
    return 0;
}

// --pack and --table: a whole designed set, written as a level pack.
int Design(const Arguments& args, const std::string& mode) {
    std::string fault;
    if (!OnlyThese(args, mode, {mode}, &fault)) return BadUsage(fault);
    int64_t seed = NumberOf(args, mode.c_str(), 0);
    TerminalProgress progress("zolt-solve " + mode.substr(2));
    auto shown = [&](int index, int64_t tries) {
        progress.Show("level " + std::to_string(index + 1) + " of 64 chosen after " +
                      std::to_string(tries) + " tries");
    };
    std::vector<std::string> levels;
    std::string error;
    bool table = mode == "--table";
    // The seed was held to at most 0xFFFFFFFF by NUMBERS, so the cast to 32 bits loses nothing.
    bool made = table ? DesignTable(uint32_t(seed), &levels, &error, shown)
                      : DesignPack(uint32_t(seed), &levels, &error, shown);
    // When the design gives up, no part of the set is written to stdout.
    if (!made) {
        std::fprintf(stderr, "zolt-solve: gave up: %s\n", error.c_str());
        return EXIT_GAVE_UP;
    }
    std::string origin = "made by zolt-solve " + mode + " " + std::to_string(seed);
    std::fputs(LevelPackText(origin, levels).c_str(), stdout);
    return 0;
}

// Settles what is asked for and whether the options agree, then hands over to one mode. The order
// matters: numbers come first, then the modes that take no level, then the count of level
// arguments, because Solve, Analyse and Check read Levels[0] without looking.
int Run(const Arguments& args) {
    std::string fault;
    if (!NumbersAreWhole(args, &fault)) return BadUsage(fault);
    // When two of these are given, the first in this list is chosen and its own option check
    // refuses the other.
    for (const char* mode : {"--generate", "--pack", "--table"}) {
        if (!args.Has(mode)) continue;
        if (!args.Levels.empty()) return BadUsage("unexpected argument '" + args.Levels[0] + "'");
        // The std::string makes this compare characters; two plain pointers would compare
        // addresses.
        return mode == std::string("--generate") ? Generate(args) : Design(args, mode);
    }
    bool all = args.Has("--all");
    if (args.Levels.size() > 1)
        return BadUsage("one level at a time, not also '" + args.Levels[1] + "'");
    if (all && !args.Levels.empty())
        return BadUsage("--all or a level, not both ('" + args.Levels[0] + "')");
    if (!all && args.Levels.empty()) return BadUsage("no level given");
    // From here on there is either --all or exactly one argument.
    bool analyse = args.Has("--analyse");
    if (args.Has("--check")) {
        if (all || args.Levels.empty()) return BadUsage("--check needs a pack file");
        if (!OnlyThese(args, "--check", {"--check", "--limit"}, &fault)) return BadUsage(fault);
        return Check(args, NumberOf(args, "--limit", DEFAULT_LIMIT));
    }
    std::string mode = analyse ? "--analyse" : all ? "--all" : "a level";
    std::set<std::string> allowed = {"--analyse",  "--all",    "--json",
                                     "--markdown", "--fewest", "--limit"};
    // Solve has no memory bound, so --memory is refused unless the analyser is to run.
    if (analyse || args.Has("--markdown")) allowed.insert("--memory");
    if (!OnlyThese(args, mode, allowed, &fault)) return BadUsage(fault);
    // Here --analyse may stand beside --markdown, as both lead to Analyse.
    if (args.Has("--markdown") && (!all || args.Has("--json")))
        return BadUsage("--markdown goes with --all alone");
    if (args.Has("--fewest") && (!all || analyse || args.Has("--json") || args.Has("--markdown")))
        return BadUsage("--fewest goes with --all alone");
    int64_t limit = NumberOf(args, "--limit", DEFAULT_LIMIT);
    // The levels page shows every measure: it comes from the analyser.
    return analyse || args.Has("--markdown") ? Analyse(args, limit) : Solve(args, limit);
}

// Under a limit of the system's (ulimit -v), even the bound's worth may not
// be there: that too ends in a message, not an abort.
int RunWithinMemory(const Arguments& args) {
    try {
        return Run(args);
    } catch (const std::bad_alloc&) {
        // Lines already printed stay printed. The status is that of giving up, as a search that
        // ran out of memory proves nothing.
        std::fputs("zolt-solve: out of memory (--memory MIB bounds an analysis)\n", stderr);
        return EXIT_GAVE_UP;
    }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes as on Linux: a pack written on Windows ends its lines in LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    Arguments args;
    std::string fault;
    // A fault in parsing wins over --help: an unknown option beside it still ends in a usage
    // error. The range of a number is not looked at when --help or --version is given, since that
    // check is in Run.
    if (!Parse(argc, argv, &args, &fault)) return BadUsage(fault);
    int status = 0;
    if (args.Has("--help"))
        std::fputs(HELP, stdout);
    else if (args.Has("--version"))
        // ZOLT_VERSION comes from the build (the project's version).
        std::fputs("zolt-solve (Zolt) " ZOLT_VERSION "\n", stdout);
    else
        status = RunWithinMemory(args);
    // stdout is buffered, so a full disk may show only at the flush; without this test a pack cut
    // short would end with status 0. ferror also catches a write that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zolt-solve: cannot write the output: %s\n", std::strerror(errno));
        return EXIT_BAD_INPUT;
    }
    return status;
}
