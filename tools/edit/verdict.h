#pragma once
// What the level editor shows of a board as it is drawn, as lines of a tag,
// a tab and a text: "refused" and what the pack format refuses in it, else a
// "warning" for each flaw the game warns about, then "analysis" and the JSON
// of zolt-solve --analyse --json for it (the same analyser, the same
// words).

#include <cstdint>
#include <string>

#include "solver/solver.h"

// The bounds zolt-solve --analyse keeps unless told: boards, and bytes.
constexpr int64_t EDITOR_BOARD_LIMIT = 1'000'000;
constexpr int64_t EDITOR_MEMORY_LIMIT = int64_t{1024} << 20;

std::string EditorVerdict(const std::string& level, int64_t boardLimit = EDITOR_BOARD_LIMIT,
                          const SearchProgress& progress = nullptr);
