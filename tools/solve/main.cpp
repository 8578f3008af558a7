// zolt-solve: proves levels solvable with the game's own rules.
//   zolt-solve [--json] [--limit STATES] LEVEL   one level in the level format
//   zolt-solve --all [--json | --markdown] [--limit STATES]
//   zolt-solve --generate SEED --blocks N --colours 123 --moves LO-HI
//              [--ledges N] [--floor N] [--tries N] [--limit STATES] [--even 1]
// Exit status: 0 solvable, 1 not solvable, 2 bad input or usage, 3 gave up
// at the state limit (neither proven).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "tools/solve/generate.h"
#include "tools/solve/report.h"

namespace {

constexpr int EXIT_UNSOLVABLE = 1;
constexpr int EXIT_BAD_INPUT = 2;
constexpr int EXIT_GAVE_UP = 3;

// A level from outside can have a search space beyond any machine; stop
// after this many boards (about 200 MB and a minute or so) unless told.
constexpr int64_t DEFAULT_STATE_LIMIT = 1'000'000;

int Usage() {
    std::fputs(
        "usage: zolt-solve [--json] [--limit STATES] LEVEL | "
        "--all [--json | --markdown] [--limit STATES] | "
        "--generate SEED --blocks N --colours 123 --moves LO-HI\n",
        stderr);
    return EXIT_BAD_INPUT;
}

// A whole decimal number of at least 0, nothing else.
bool ParseCount(const std::string& text, int64_t* value) {
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stoll(text);
    return true;
}

// A line on stderr that counts the boards of a long search, for a person
// watching: only on a terminal, only after the first second.
class TerminalProgress {
public:
    explicit TerminalProgress(const std::string& label)
        : Label(label), Start(std::chrono::steady_clock::now()) {}
    ~TerminalProgress() {
        if (Shown) std::fputs("\r\x1b[K", stderr);
    }

    SearchProgress Callback() {
        if (!isatty(STDERR_FILENO)) return nullptr;
        return [this](int64_t explored) {
            if (std::chrono::steady_clock::now() - Start < std::chrono::seconds(1)) return;
            std::fprintf(stderr, "\r\x1b[K%s: %lld boards searched", Label.c_str(),
                         (long long)explored);
            Shown = true;
        };
    }

private:
    std::string Label;
    std::chrono::steady_clock::time_point Start;
    bool Shown = false;
};

SolveResult Search(const ::Board& board, int64_t limit, const std::string& label) {
    TerminalProgress progress(label);
    return SolveBoard(board, limit, progress.Callback());
}

void PrintHeader(bool json) {
    if (!json) std::puts("Cells are (column, row), counted from 0 at the top left.");
}

void Print(const std::string& label, int level, const SolveResult& result, bool json) {
    std::string text = json ? JsonReport(level, result) + "\n" : TextReport(label, result);
    std::fputs(text.c_str(), stdout);
}

int ExitFor(SolveStatus status) {
    if (status == SolveStatus::Solved) return 0;
    return status == SolveStatus::GaveUp ? EXIT_GAVE_UP : EXIT_UNSOLVABLE;
}

int SolveAll(bool json, bool markdown, int64_t limit) {
    std::vector<int> minMoves;
    SolveStatus worst = SolveStatus::Solved;
    if (!markdown) PrintHeader(json);
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        ::Board board{};
        ParseLevelString(BuiltinLevels[level], &board, nullptr);
        SolveResult result = Search(board, limit, "level " + std::to_string(level + 1));
        if (result.Status == SolveStatus::Unsolvable ||
            (result.Status == SolveStatus::GaveUp && worst == SolveStatus::Solved))
            worst = result.Status;
        minMoves.push_back(int(result.Moves.size()));
        if (!markdown) Print("Level " + std::to_string(level + 1), level, result, json);
    }
    if (markdown) std::fputs(LevelsMarkdown(minMoves).c_str(), stdout);
    return ExitFor(worst);
}

int SolveOne(const char* text, bool json, int64_t limit) {
    ::Board board{};
    std::string error;
    if (!ParseLevelString(text, &board, &error)) {
        std::fprintf(stderr, "zolt-solve: bad level: %s\n", error.c_str());
        return EXIT_BAD_INPUT;
    }
    SolveResult result = Search(board, limit, "zolt-solve");
    PrintHeader(json);
    Print("Level", -1, result, json);
    return ExitFor(result.Status);
}

const std::set<std::string> GENERATE_OPTIONS = {"--generate", "--blocks", "--colours",
                                                "--moves",    "--ledges", "--floor",
                                                "--tries",    "--limit",  "--even"};

// --generate takes its settings as pairs of option and value.
int Generate(const std::map<std::string, std::string>& args) {
    for (const auto& [key, value] : args)
        if (!GENERATE_OPTIONS.count(key)) return Usage();
    GenerateOptions options;
    auto number = [&](const char* key, long fallback) {
        auto it = args.find(key);
        return it == args.end() ? fallback : std::strtol(it->second.c_str(), nullptr, 10);
    };
    options.Seed = uint32_t(number("--generate", 1));
    options.Blocks = int(number("--blocks", options.Blocks));
    options.Ledges = int(number("--ledges", options.Ledges));
    options.FloorHeight = int(number("--floor", options.FloorHeight));
    options.Tries = int(number("--tries", options.Tries));
    options.StateLimit = number("--limit", long(options.StateLimit));
    options.EvenColours = number("--even", 0) != 0;
    if (args.count("--colours")) {
        options.Colours.clear();
        for (char c : args.at("--colours"))
            if (c >= '1' && c <= '8') options.Colours.push_back(c - '0');
    }
    if (args.count("--moves") &&
        std::sscanf(args.at("--moves").c_str(), "%d-%d", &options.MinMoves, &options.MaxMoves) != 2)
        return Usage();
    std::set<int> distinct(options.Colours.begin(), options.Colours.end());
    bool sane = !options.Colours.empty() && distinct.size() == options.Colours.size() &&
                options.Blocks >= 2 * int(options.Colours.size()) && options.Blocks <= 24 &&
                options.FloorHeight >= 0 && options.FloorHeight <= 6 && options.Ledges >= 0;
    if (!sane) return Usage();
    GenerateLevels(options, [](const Candidate& c) {
        std::printf("%d moves, %lld states, %d winning first moves, length %zu: %s\n", c.MinMoves,
                    (long long)c.States, c.WinningFirstMoves, c.Level.size(), c.Level.c_str());
        std::fflush(stdout);
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--generate") {
        std::map<std::string, std::string> pairs;
        for (size_t i = 0; i + 1 < args.size(); i += 2) pairs[args[i]] = args[i + 1];
        return args.size() % 2 ? Usage() : Generate(pairs);
    }
    bool json = false, markdown = false, all = false;
    int64_t limit = DEFAULT_STATE_LIMIT;
    std::vector<std::string> levels;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--limit") {
            // 0 searches without a limit.
            if (++i == args.size() || !ParseCount(args[i], &limit)) return Usage();
        } else if (arg == "--json")
            json = true;
        else if (arg == "--markdown")
            markdown = true;
        else if (arg == "--all")
            all = true;
        else if (arg.rfind("--", 0) == 0)
            return Usage();
        else
            levels.push_back(arg);
    }
    if (all && levels.empty() && !(json && markdown)) return SolveAll(json, markdown, limit);
    if (!all && levels.size() == 1 && !markdown) return SolveOne(levels[0].c_str(), json, limit);
    return Usage();
}
