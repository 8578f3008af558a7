/*
 * Parses a level string and builds the editor's reply from it. A refusal returns at once, so
 * warnings and the analysis are computed only for a board that parsed.
 */
#include "tools/edit/verdict.h"

#include "app/level_pack.h"
#include "engine/level_format.h"
#include "solver/analyse.h"
#include "tools/solve/report.h"

std::string EditorVerdict(const std::string& level, int64_t boardLimit,
                          const SearchProgress& progress) {
    ::Board board{};
    std::string error;
    if (!ParseLevelString(level.c_str(), &board, &error)) return "refused\t" + error + "\n";
    std::string lines;
    for (const std::string& warning : LevelWarnings(board)) lines += "warning\t" + warning + "\n";
    // The shift turns mebibytes into bytes.
    LevelAnalysis analysis = AnalyseBoard(board, boardLimit, progress, DEFAULT_MEMORY_MIB << 20);
    return lines + "analysis\t" + AnalysisJson(-1, analysis) + "\n";
}
