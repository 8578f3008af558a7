#include "tools/solve/report.h"

#include <sstream>

#include "engine/level_format.h"
#include "engine/levels.h"

namespace {

const char* Direction(const SolveMove& move) { return move.Right ? "right" : "left"; }

}  // namespace

std::string TextReport(const std::string& label, const SolveResult& result) {
    std::ostringstream out;
    out << label << ": ";
    if (result.Status == SolveStatus::Solved)
        out << "solvable in " << result.Moves.size() << " moves";
    else
        out << (result.Status == SolveStatus::GaveUp ? "gave up" : "not solvable");
    out << ", " << result.StatesExplored << " states explored\n";
    int step = 0;
    for (const SolveMove& move : result.Moves)
        out << "  " << ++step << ". block at (" << move.Col << "," << move.Row << ") "
            << Direction(move) << " " << move.Columns << "\n";
    return out.str();
}

std::string JsonReport(int index, const SolveResult& result) {
    std::ostringstream out;
    out << "{";
    if (index >= 0) out << "\"index\":" << index << ",";
    bool solved = result.Status == SolveStatus::Solved;
    out << "\"solvable\":" << (solved ? "true" : "false");
    if (result.Status == SolveStatus::GaveUp) out << ",\"gaveUp\":true";
    if (solved) out << ",\"moves\":" << result.Moves.size();
    out << ",\"states\":" << result.StatesExplored << ",\"solution\":[";
    const char* comma = "";
    for (const SolveMove& move : result.Moves) {
        out << comma << "{\"col\":" << move.Col << ",\"row\":" << move.Row << ",\"dir\":\""
            << Direction(move) << "\",\"columns\":" << move.Columns << "}";
        comma = ",";
    }
    out << "]}";
    return out.str();
}

std::vector<std::string> RenderBoard(const ::Board& board) {
    std::vector<std::string> rows(BOARD_SIDE);
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int32_t code = board[i];
        rows[i / BOARD_SIDE] += code == CELL_WALL    ? '#'
                                : code == CELL_EMPTY ? '.'
                                                     : char('a' + code - 1);
    }
    return rows;
}

namespace {

std::string ColourList(const LevelFacts& facts) {
    std::string list;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (facts.PerColour[colour]) list += char('a' + colour - 1);
    return list;
}

}  // namespace

std::string LevelsMarkdown(const std::vector<int>& minMoves) {
    std::ostringstream summary, boards;
    summary
        << "# Levels\n\n"
           "The built-in levels in order of play, written by `zolt-solve --all --markdown`.\n"
           "Every one is proven solvable by the game's own rules; *moves* is the fewest moves\n"
           "that clear it. Levels are numbered from 1, as the game shows them. Boards: `#` wall,\n"
           "`.` empty, `a` to `h` blocks of colours 1 to 8.\n\n"
           "| level | blocks | colours | moves | length |\n|---|---|---|---|---|\n";
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        ::Board board{};
        ParseLevelString(BuiltinLevels[level], &board, nullptr);
        LevelFacts facts = DescribeBoard(board);
        summary << "| " << level + 1 << " | " << facts.Blocks << " | " << ColourList(facts) << " | "
                << minMoves[level] << " | " << std::string(BuiltinLevels[level]).size() << " |\n";
        boards << "\n## Level " << level + 1 << "\n\n```\n";
        for (const std::string& row : RenderBoard(board)) boards << row << "\n";
        boards << "```\n";
    }
    return summary.str() + boards.str();
}
