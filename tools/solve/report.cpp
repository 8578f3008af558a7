/*
 * Turns solver results and level analyses into strings: plain text for a reader, single-line JSON
 * objects, a Markdown page of the built-in levels and a C++ source table of fewest moves. The
 * functions keep no state between calls and write no files; what they build goes back to the
 * caller, so they can be called in any order. Small helpers format one value each, and the text
 * and Markdown outputs share them so that the same figure reads alike in both. LevelsMarkdown
 * draws on the most: it is handed the analyses but fetches each board itself, to classify, count
 * and draw it.
 */
#include "tools/solve/report.h"

#include <cstdio>
#include <sstream>

#include "engine/level_format.h"
#include "engine/levels.h"

namespace {

// The word goes into the JSON between quotes without escaping, so it must stay free of quotes and
// backslashes.
const char* Direction(const SolveMove& move) { return move.Right ? "right" : "left"; }

}  // namespace

// The first line gives the verdict and the size of the search, and the moves follow one to a line.
// Column and row are printed as the move holds them, while the step numbers start at 1.
std::string TextReport(const std::string& label, const SolveResult& result) {
    std::ostringstream out;
    out << label << ": ";
    // The move count is printed only for a solved level. Giving up is worded apart from "not
    // solvable", since a search that stopped early has proved nothing.
    if (result.Status == SolveStatus::Solved)
        out << "solvable in " << result.Moves.size() << " moves";
    else
        out << (result.Status == SolveStatus::GaveUp ? "gave up" : "not solvable");
    out << ", " << result.StatesExplored << " states explored\n";
    // Incremented before it is printed, so the first move is step 1.
    int step = 0;
    for (const SolveMove& move : result.Moves)
        out << "  " << ++step << ". block at (" << move.Col << "," << move.Row << ") "
            << Direction(move) << " " << move.Columns << "\n";
    return out.str();
}

// Builds one JSON object by hand. The fields that depend on the outcome are left out when they do
// not apply, while solvable, states and solution are always written.
std::string JsonReport(int index, const SolveResult& result) {
    std::ostringstream out;
    out << "{";
    // A negative index means the level has no place in the table. The comma belongs to this
    // optional field, so the object stays valid with or without it.
    if (index >= 0) out << "\"index\":" << index << ",";
    bool solved = result.Status == SolveStatus::Solved;
    // This field is always present, which lets each later one begin with its own comma.
    out << "\"solvable\":" << (solved ? "true" : "false");
    // A search that gave up also reports solvable as false; this extra field is what tells "not
    // known" from "proved impossible".
    if (result.Status == SolveStatus::GaveUp) out << ",\"gaveUp\":true";
    if (solved) out << ",\"moves\":" << result.Moves.size();
    out << ",\"states\":" << result.StatesExplored << ",\"solution\":[";
    // Empty before the first move and a comma from then on, so the array has no leading or
    // trailing comma, and no moves at all give [].
    const char* comma = "";
    for (const SolveMove& move : result.Moves) {
        out << comma << "{\"col\":" << move.Col << ",\"row\":" << move.Row << ",\"dir\":\""
            << Direction(move) << "\",\"columns\":" << move.Columns << "}";
        comma = ",";
    }
    out << "]}";
    return out.str();
}

// Returns BOARD_SIDE strings, top index first, with one character for each cell.
std::vector<std::string> RenderBoard(const ::Board& board) {
    std::vector<std::string> rows(BOARD_SIDE);
    // Cells are stored row by row, so the quotient by BOARD_SIDE is the row, and appending in
    // index order puts the columns in place without computing them.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        int32_t code = board[i];
        // Walls and empty cells are sorted out first because only block codes map to letters: code
        // 1 gives 'a' and code 3 gives 'a' + 3 - 1, which is 'c'.
        rows[i / BOARD_SIDE] += code == CELL_WALL    ? '#'
                                : code == CELL_EMPTY ? '.'
                                                     : char('a' + code - 1);
    }
    return rows;
}

namespace {

// Lists the colours that occur on the board, in the letters RenderBoard draws them with, so the
// table and the drawings agree. With blocks of colours 1 and 3 only, the result is "ac".
std::string ColourList(const LevelFacts& facts) {
    std::string list;
    // Colours count from 1, so PerColour is read from 1 up to and including COLOUR_COUNT.
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (facts.PerColour[colour]) list += char('a' + colour - 1);
    return list;
}

// Small chances switch to two significant digits, because two decimals would show them as 0.00. So
// 0.256 becomes 0.26, while 0.00034 stays 0.00034, and still smaller values come out in exponent
// form, such as 1.2e-05.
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

// A count that has reached the cap is only a lower bound, so it is printed with "or more".
std::string Solutions(const LevelAnalysis& a) {
    return std::to_string(a.ShortestSolutions) +
           (a.ShortestSolutions >= SOLUTION_COUNT_CAP ? " or more" : "");
}

// Always two decimals, as in 7.50. AnalysisJson writes the result without quotes, so it has to
// remain a valid JSON number.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Joins the values with the separator between them: 0, 2, 1 with a comma gives "0,2,1", and no
// values give an empty string. Empty text marks the first value, which works because a printed
// number is never empty.
std::string Along(const std::vector<int>& values, const char* separator) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : separator) + std::to_string(v);
    return text;
}

// ", pull-out 2+2": the first chain's mechanism and rounds.
std::string Motif(const LevelAnalysis& a, const char* separator = ", ") {
    // The separator is dropped along with the motif, so callers can append the result
    // unconditionally.
    if (a.Motif.Kind == ChainKind::NONE) return "";
    return separator + std::string(ChainKindName(a.Motif.Kind)) + " " + a.Motif.Shape();
}

std::string JsonIdeas(uint16_t ideas) { return "[" + IdeaNames(ideas, ",", "\"") + "]"; }

// What the first three teach, said outright; after them what each stretch
// brings, without saying where.
const char* const OPENING =
    "The first three levels teach the rules:\n\n"
    "- **Level 1**: a block that slides off a ledge falls, and two blocks of one colour that\n"
    "  touch vanish. The upper block comes down the ledges, one drop at a time, to its partner.\n"
    "- **Level 2**: three blocks of one colour. Bring two together and the third is left alone\n"
    "  for good (the game warns you): all three have to meet in the same move.\n"
    "- **Level 3**: two pairs and a pit. Each upper block drops into the pit onto its partner;\n"
    "  the order matters less than the aim.\n\n"
    "After them each level is a puzzle of its own, and the stretches of the set teach this:\n\n"
    "- **Levels 4 to 10**: one new idea each, in a level that cannot be solved without it: a\n"
    "  block pulled out from under another, two colours cleared by one move, a block parked in\n"
    "  a pit to wait, a block left standing on another, a block tucked under a wall, a block\n"
    "  slid across the tops of others, and a chain reaction.\n"
    "- **Levels 11 to 20**: every level can be lost with its first move; the ideas meet each\n"
    "  other, and chains start to come in different forms.\n"
    "- **Levels 21 to 40**: more colours and larger groups of a colour; five ways of making a\n"
    "  chain, none used in more than three levels; moves that look wrong at first.\n"
    "- **Levels 41 to 54**: longer plans, and fewer moves that forgive a mistake.\n"
    "- **Levels 55 to 64**: the hardest ten, each of eight moves or more.\n\n";

// This prose repeats rules that are computed elsewhere, among them the difficulty formula with its
// weights and the cap on traps. Nothing here ties the two together, so a change to a measure needs
// a matching edit to the text. By the formula as printed, 2 counter moves, plan 3, 8 moves and 30
// traps give 4 + 3 + 4 + 24 / 4 = 17. The blank line at the end separates the prose from the table
// that LevelsMarkdown puts after it.
const char* const MEASURES =
    "## The measures\n\n"
    "Every number comes from the whole set of boards a player can reach from the level with the\n"
    "game's own moves (`zolt-solve --analyse`); a board where a colour is down to one block, "
    "which\n"
    "the game warns about, counts as reached and lost and is not followed further.\n\n"
    "- *moves*: the fewest moves that clear the board.\n"
    "- *solutions*: distinct shortest solutions, told apart by the boards they pass through: two\n"
    "  moves that leave the same board are one step, and independent moves in another order are\n"
    "  another solution.\n"
    "- *losing*: the share of the distinct boards one move from the start from which the level\n"
    "  can no longer be won.\n"
    "- *random*: the chance that a player who picks each move uniformly among the moves that do\n"
    "  not bring the warning clears the board, found between a lower and an upper bound: equal\n"
    "  but for rounding where few boards lead back to each other (every built-in level), within\n"
    "  a millionth of a millionth of each other where many do (`winChanceError` in the JSON).\n"
    "- *counter*: the counter-intuitive moves every shortest solution makes at least: moves that\n"
    "  clear nothing and move blocks away from their colour (the sum, over all blocks, of the\n"
    "  distance along rows and columns to the nearest block of the same colour grows), which a\n"
    "  greedy player would not make.\n"
    "- *plan*: planning depth, the moves that have to be seen ahead at once. A move shows\n"
    "  progress when it clears blocks or brings colours together; a shortest solution's depth is\n"
    "  its longest run of moves up to one that shows progress, and the level's is the least over\n"
    "  its shortest solutions.\n"
    "- *traps*: the branching along the solution: at each board of a shortest solution, the\n"
    "  moves from it that lose the level, added up over the most forgiving shortest solution.\n"
    "- *chain*: *needed* when no solution at all avoids a chain reaction; *shortens* when the\n"
    "  level can be solved without one, but only in more moves; *optional* when some shortest\n"
    "  solutions make one; *none* when no shortest solution does. Where one is made, the kind of\n"
    "  the first chain of the first shortest solution follows, with the blocks that vanish in\n"
    "  each of its rounds (2+2: two, then two more): *pull-out* (a block slid from under another\n"
    "  starts it), *drop* (a slid block's match lets a block fall onto its partner), *parked*\n"
    "  (a block put in place by an earlier move that cleared nothing takes part), *gap* (a\n"
    "  falling block starts or passes between walls), *double* (one erasure drops blocks into\n"
    "  two matches at once), *three-stage* (three rounds or more).\n"
    "- *needs*: the ideas that every shortest solution uses: *triple* (three or more of a colour\n"
    "  at once), *pull-out*, *parking* (into a cell walled on both sides), *chain*, *double* (two\n"
    "  colours at once), *stacking* (a slid block left on another), *tuck* (a slid block left\n"
    "  under a wall), *away* (a counter-intuitive move), *bridge* (a slid block crossing the top\n"
    "  of another).\n"
    "- *difficulty*: how hard the level feels, below.\n\n"
    "No designed level has an empty pocket sealed off from every block or a block standing on a\n"
    "post in the air (`pockets` and `floating` in the JSON), and no two levels have walls alike,\n"
    "mirrored or not.\n\n"
    "## Difficulty\n\n"
    "    difficulty = 2 x counter + plan + moves / 2 + min(traps, 24) / 4\n\n"
    "Studies of how people solve puzzles of this kind find that the size of the search space and\n"
    "the length of the solution predict poorly how hard a puzzle feels, and that moves a greedy\n"
    "player would not make, and how far a solution has to be planned before it can be started,\n"
    "predict it well. So counter-intuitive moves weigh most, then planning depth; length counts\n"
    "half as much, since a long level of obvious moves is long, not hard; traps, which make a\n"
    "level unforgiving, count a quarter each, up to a cap, since a player soon learns which moves\n"
    "of a board are traps. The random player's chance is not in it: it mostly measures how many\n"
    "moves a board offers. The set is ordered by this difficulty, rising with gentle dips, the\n"
    "last ten harder than every level before them.\n\n";

}  // namespace

// Reports in three stages: an analysis that gave up yields only the reason, an unsolvable level
// yields only its board count, and a solved one yields every measure.
std::string AnalysisText(const std::string& label, const LevelAnalysis& a) {
    std::ostringstream out;
    out << label << ": ";
    // Tested before anything else, since an unfinished analysis proves neither a solution nor the
    // lack of one. The string is built afresh from the label, and what the stream already holds is
    // dropped.
    if (!a.Complete)
        return label + (a.OverMemory ? ": gave up, more than the memory bound\n"
                                     : ": gave up, more than the limit of boards\n");
    // A negative count stands for no solution. The lines below describe shortest solutions, so
    // they must not be reached without one.
    if (a.FewestMoves < 0) {
        out << "not solvable, " << a.Boards << " boards\n";
        return out.str();
    }
    // The motif's move is stored from 0 and printed from 1, so a chain at Move 2 reads "at move
    // 3". Without a motif, both its name and the move number are left out.
    out << a.FewestMoves << " moves, " << Solutions(a) << " shortest solution"
        << (a.ShortestSolutions == 1 ? "" : "s") << ", " << a.Boards << " boards\n"
        << "  losing first moves: " << a.LosingFirstMoves << " of " << a.FirstMoves << " ("
        << Percent(a.LosingShare()) << ")\n"
        << "  dead boards: " << a.DeadBoards << " (" << Percent(a.DeadShare()) << ")\n"
        << "  a random player wins: " << Chance(a.WinChance) << "\n"
        << "  chain reaction: " << ChainName(a.Chain) << Motif(a)
        << (a.Motif.Kind == ChainKind::NONE ? "" : " at move " + std::to_string(a.Motif.Move + 1))
        << "\n"
        << "  every shortest solution uses: "
        << (a.NeededIdeas ? IdeaNames(a.NeededIdeas) : "no special idea") << "\n"
        << "  counter-intuitive moves: " << a.CounterMoves << ", planning depth " << a.PlanningDepth
        << ", traps " << a.Traps << " (" << Along(a.LosingAlong, " ")
        << " along the first solution)\n"
        << "  sealed pockets: " << a.Pockets << ", floating blocks: " << a.Floating << "\n"
        << "  difficulty: " << Fixed(Difficulty(a)) << "\n";
    return out.str();
}

// The fields come in layers: complete is always written, the board figures need a finished
// analysis, and the figures about solutions also need a solvable level. A script should test
// complete and then solvable before it looks for the rest.
std::string AnalysisJson(int index, const LevelAnalysis& a) {
    std::ostringstream out;
    out << "{";
    if (index >= 0) out << "\"index\":" << index << ",";
    out << "\"complete\":" << (a.Complete ? "true" : "false");
    if (a.Complete) {
        out << ",\"boards\":" << a.Boards
            << ",\"solvable\":" << (a.FewestMoves >= 0 ? "true" : "false");
        // Here the solution count stays a plain number and a separate flag says that it reached
        // the cap, where the text form would append "or more".
        if (a.FewestMoves >= 0)
            out << ",\"moves\":" << a.FewestMoves << ",\"solutions\":" << a.ShortestSolutions
                << ",\"solutionsCapped\":"
                << (a.ShortestSolutions >= SOLUTION_COUNT_CAP ? "true" : "false");
        // These figures describe the boards, not a solution, so unsolvable levels have them too.
        // The chance is written with the stream's own precision instead of going through Chance.
        out << ",\"firstMoves\":" << a.FirstMoves << ",\"losingFirstMoves\":" << a.LosingFirstMoves
            << ",\"deadBoards\":" << a.DeadBoards << ",\"winChance\":" << a.WinChance;
        if (a.FewestMoves >= 0)
            out << ",\"chain\":\"" << ChainName(a.Chain)
                << "\",\"needs\":" << JsonIdeas(a.NeededIdeas)
                << ",\"uses\":" << JsonIdeas(a.UsedIdeas) << ",\"counterMoves\":" << a.CounterMoves
                << ",\"planningDepth\":" << a.PlanningDepth << ",\"traps\":" << a.Traps
                << ",\"losingAlong\":[" << Along(a.LosingAlong, ",") << "],\"motif\":\""
                << ChainKindName(a.Motif.Kind) << "\",\"motifShape\":\"" << a.Motif.Shape()
                << "\",\"difficulty\":" << Fixed(Difficulty(a));
        out << ",\"winChanceError\":" << a.WinChanceError << ",\"pockets\":" << a.Pockets
            << ",\"floating\":" << a.Floating;
    }
    out << "}";
    return out.str();
}

// Needs at least LEVEL_COUNT analyses, entry i belonging to built-in level i. The page calls every
// level solvable and no outcome is checked here, so each analysis has to be complete and solved.
std::string LevelsMarkdown(const std::vector<LevelAnalysis>& analyses) {
    // One pass over the levels fills both streams. The rows of a Markdown table must follow each
    // other directly, so the drawings are collected apart and appended after the table.
    std::ostringstream summary, boards;
    summary << "# Levels\n\n"
               "The built-in levels in order of play, written by `zolt-solve --all --markdown`.\n"
               "Every one is proven solvable by the game's own rules. Levels are numbered from 1,\n"
               "as the game shows them. Boards: `#` wall, `.` empty, `a` to `h` blocks of colours\n"
               "1 to 8.\n\n"
            << OPENING << MEASURES
            << "| level | shape | blocks | colours | moves | solutions | losing | random | counter "
               "| plan | traps | chain | needs | difficulty |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const LevelAnalysis& a = analyses[level];
        ::Board board = BuiltinBoard(level);
        LevelFacts facts = DescribeBoard(board);
        // The cells must keep the number and order of the header's columns. The chain and its
        // motif share one cell, hence the space as separator: "needed pull-out 2+2".
        summary << "| " << level + 1 << " | " << ShapeName(ClassifyShape(board)) << " | "
                << facts.Blocks << " | " << ColourList(facts) << " | " << a.FewestMoves << " | "
                << Solutions(a) << " | " << Percent(a.LosingShare()) << " | " << Chance(a.WinChance)
                << " | " << a.CounterMoves << " | " << a.PlanningDepth << " | " << a.Traps << " | "
                << ChainName(a.Chain) << Motif(a, " ") << " | " << IdeaNames(a.NeededIdeas) << " | "
                << Fixed(Difficulty(a)) << " |\n";
        // The code fence keeps the rows on separate lines and stops Markdown from interpreting
        // their characters.
        boards << "\n## Level " << level + 1 << "\n\n```\n";
        for (const std::string& row : RenderBoard(board)) boards << row << "\n";
        boards << "```\n";
    }
    return summary.str() + boards.str();
}

// Returns a whole source file as text. The array it defines is sized by LEVEL_COUNT, not by the
// vector: too many figures would not compile, and too few would leave zeros at the end, so pass
// exactly one for each level.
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
        // Breaks the line before figures 0, 16, 32 and so on; 17 figures make one full line and
        // one with a single figure. The space goes before a figure and not after its comma, so no
        // line ends in a blank.
        text += i % PER_LINE == 0 ? "\n    " : " ";
        text += std::to_string(fewest[i]) + (i + 1 < fewest.size() ? "," : "");
    }
    return text + "\n};\n// clang-format on\n";
}
