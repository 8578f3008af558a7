#pragma once
// The solver's findings as text for people, JSON for scripts and the
// Markdown page of the built-in levels.

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "tools/solve/solver.h"

// label names the level in the text ("Level 12"); index is its 0-based place
// in the table for JSON, or -1 for a level given on the command line.
std::string TextReport(const std::string& label, const SolveResult& result);
std::string JsonReport(int index, const SolveResult& result);

// Rows of the board: # wall, . empty, a-h blocks.
std::vector<std::string> RenderBoard(const ::Board& board);

// The page of all built-in levels given each one's fewest moves.
std::string LevelsMarkdown(const std::vector<int>& minMoves);
