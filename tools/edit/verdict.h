#pragma once
// What the level editor shows of a board as it is drawn, as lines of a tag,
// a tab and a text: "refused" and what the pack format refuses in it, else a
// "warning" for each flaw the game warns about, then "analysis" and the JSON
// of zolt-solve --analyse --json for it (the same analyser, the same
// words).

#include <cstdint>
#include <string>

#include "solver/solver.h"
#include "tools/solve/report.h"

// Within the bounds zolt-solve --analyse keeps unless told.
std::string EditorVerdict(const std::string& level, int64_t boardLimit = DEFAULT_LIMIT,
                          const SearchProgress& progress = nullptr);
