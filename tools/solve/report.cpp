#include "tools/solve/report.h"

#include <cstdio>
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

std::string Chance(double p) {
    char text[32];
    std::snprintf(text, sizeof text, p >= 0.01 ? "%.2f" : "%.2g", p);
    return text;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f %%", 100 * share);
    return text;
}

std::string Solutions(const LevelAnalysis& a) {
    return std::to_string(a.ShortestSolutions) +
           (a.ShortestSolutions >= SOLUTION_COUNT_CAP ? " or more" : "");
}

std::string JsonIdeas(uint8_t ideas) { return "[" + IdeaNames(ideas, ",", "\"") + "]"; }

// What the first three teach, said outright; after them only which ideas
// come where.
const char* const OPENING =
    "The first three levels teach the rules:\n\n"
    "- **Level 1**: a block that slides off a ledge falls, and two blocks of one colour that\n"
    "  touch vanish. The upper block comes down the ledges, one drop at a time, to its partner.\n"
    "- **Level 2**: three blocks of one colour. Bring two together and the third is left alone\n"
    "  for good (the game warns you): all three have to meet in the same move.\n"
    "- **Level 3**: two pairs and a pit. Each upper block drops into the pit onto its partner;\n"
    "  the order matters less than the aim.\n\n"
    "After them each level is a puzzle of its own. New ideas come in easy levels before hard\n"
    "ones need them: *pull-out* (a block slid from under another, which then falls),\n"
    "*parking* (a block dropped into a pit, walled on both sides, to wait there), *chain*\n"
    "(a match whose falling blocks make another match) and *triple* (three or more blocks of\n"
    "one colour vanishing together). From level 11 on, every level can be lost with its first\n"
    "move; the last ten are the hardest.\n\n";

const char* const MEASURES =
    "## The measures\n\n"
    "Every number comes from the whole set of boards a player can reach from the level with the\n"
    "game's own moves (`zolt-solve --analyse`); a board where a colour is down to one block, "
    "which\n"
    "the game warns about, counts as reached and lost and is not followed further.\n\n"
    "- *moves*: the fewest moves that clear the board.\n"
    "- *solutions*: distinct shortest solutions. Two count as one when they make the same moves\n"
    "  (each named by the block's cell, the direction and the distance) in another order, so\n"
    "  reorderings of independent moves are counted once.\n"
    "- *losing*: the share of the distinct boards one move from the start from which the level\n"
    "  can no longer be won.\n"
    "- *dead*: the share of all reachable boards from which it cannot be won.\n"
    "- *random*: the chance that a player who picks each move uniformly among the moves that do\n"
    "  not bring the warning clears the board, computed exactly over the reachable boards.\n"
    "- *chain*: *needed* when no solution at all avoids a chain reaction; *shortens* when the\n"
    "  level can be solved without one, but only in more moves; *optional* when some shortest\n"
    "  solutions make one; *none* when no shortest solution does.\n"
    "- *needs*: the ideas that every shortest solution uses.\n\n";

}  // namespace

std::string AnalysisText(const std::string& label, const LevelAnalysis& a) {
    std::ostringstream out;
    out << label << ": ";
    if (!a.Complete) return label + ": gave up, more than the limit of boards\n";
    if (a.FewestMoves < 0) {
        out << "not solvable, " << a.Boards << " boards\n";
        return out.str();
    }
    out << a.FewestMoves << " moves, " << Solutions(a) << " shortest solution"
        << (a.ShortestSolutions == 1 ? "" : "s") << ", " << a.Boards << " boards\n"
        << "  losing first moves: " << a.LosingFirstMoves << " of " << a.FirstMoves << " ("
        << Percent(a.LosingShare()) << ")\n"
        << "  dead boards: " << a.DeadBoards << " (" << Percent(a.DeadShare()) << ")\n"
        << "  a random player wins: " << Chance(a.WinChance) << "\n"
        << "  chain reaction: " << ChainName(a.Chain) << "\n"
        << "  every shortest solution uses: "
        << (a.NeededIdeas ? IdeaNames(a.NeededIdeas) : "no special idea") << "\n";
    return out.str();
}

std::string AnalysisJson(int index, const LevelAnalysis& a) {
    std::ostringstream out;
    out << "{";
    if (index >= 0) out << "\"index\":" << index << ",";
    out << "\"complete\":" << (a.Complete ? "true" : "false");
    if (a.Complete) {
        out << ",\"boards\":" << a.Boards
            << ",\"solvable\":" << (a.FewestMoves >= 0 ? "true" : "false");
        if (a.FewestMoves >= 0)
            out << ",\"moves\":" << a.FewestMoves << ",\"solutions\":" << a.ShortestSolutions
                << ",\"solutionsCapped\":"
                << (a.ShortestSolutions >= SOLUTION_COUNT_CAP ? "true" : "false");
        out << ",\"firstMoves\":" << a.FirstMoves << ",\"losingFirstMoves\":" << a.LosingFirstMoves
            << ",\"deadBoards\":" << a.DeadBoards << ",\"winChance\":" << a.WinChance;
        if (a.FewestMoves >= 0)
            out << ",\"chain\":\"" << ChainName(a.Chain)
                << "\",\"needs\":" << JsonIdeas(a.NeededIdeas)
                << ",\"uses\":" << JsonIdeas(a.UsedIdeas);
    }
    out << "}";
    return out.str();
}

std::string LevelsMarkdown(const std::vector<LevelAnalysis>& analyses) {
    std::ostringstream summary, boards;
    summary << "# Levels\n\n"
               "The built-in levels in order of play, written by `zolt-solve --all --markdown`.\n"
               "Every one is proven solvable by the game's own rules. Levels are numbered from 1,\n"
               "as the game shows them. Boards: `#` wall, `.` empty, `a` to `h` blocks of colours\n"
               "1 to 8.\n\n"
            << OPENING << MEASURES
            << "| level | shape | blocks | colours | moves | solutions | losing | dead | random "
               "| chain | needs |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const LevelAnalysis& a = analyses[level];
        ::Board board = BuiltinBoard(level);
        LevelFacts facts = DescribeBoard(board);
        summary << "| " << level + 1 << " | " << ShapeName(ClassifyShape(board)) << " | "
                << facts.Blocks << " | " << ColourList(facts) << " | " << a.FewestMoves << " | "
                << Solutions(a) << " | " << Percent(a.LosingShare()) << " | "
                << Percent(a.DeadShare()) << " | " << Chance(a.WinChance) << " | "
                << ChainName(a.Chain) << " | " << IdeaNames(a.NeededIdeas) << " |\n";
        boards << "\n## Level " << level + 1 << "\n\n```\n";
        for (const std::string& row : RenderBoard(board)) boards << row << "\n";
        boards << "```\n";
    }
    return summary.str() + boards.str();
}

std::string PackText(const std::string& origin, const std::vector<std::string>& levels) {
    std::string text = "# Zolt level pack, " + origin + "\n";
    for (const std::string& level : levels) text += level + "\n";
    return text;
}

std::string FewestMovesSource(const std::vector<int>& fewest) {
    std::string text =
        "// The fewest moves that clear each built-in level, in order of play, as the\n"
        "// solver proves them. Written by zolt-solve --all --fewest (cmake --build build\n"
        "// --target regenerate-levels); a test holds it to the solver.\n"
        "#include \"engine/levels.h\"\n"
        "\n"
        "// Sixteen levels a line, whatever the figures.\n"
        "// clang-format off\n"
        "const int32_t BuiltinFewestMoves[LEVEL_COUNT] = {";
    constexpr size_t PER_LINE = 16;
    for (size_t i = 0; i < fewest.size(); ++i) {
        text += i % PER_LINE == 0 ? "\n    " : " ";
        text += std::to_string(fewest[i]) + (i + 1 < fewest.size() ? "," : "");
    }
    return text + "\n};\n// clang-format on\n";
}
