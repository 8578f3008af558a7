#pragma once
// The solver's and the analyser's findings as text for people, JSON for
// scripts, and the Markdown page of the built-in levels.

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "solver/analyse.h"
#include "solver/design.h"
#include "solver/solver.h"

// A level from outside can have a search space beyond any machine; a search
// stops after this many boards (a few hundred MB) unless told.
constexpr int64_t DEFAULT_LIMIT = 1'000'000;
// An analysis lists every board, which on a dense level is more than the
// machine has; it gives up past this much memory unless told.
constexpr int64_t DEFAULT_MEMORY_MIB = 1024;

// label names the level in the text ("Level 12"); index is its 0-based place
// in the table for JSON, or -1 for a level given on the command line.
std::string TextReport(const std::string& label, const SolveResult& result);
std::string JsonReport(int index, const SolveResult& result);

// Rows of the board: # wall, . empty, a-h blocks.
std::vector<std::string> RenderBoard(const ::Board& board);

std::string AnalysisText(const std::string& label, const LevelAnalysis& a);
std::string AnalysisJson(int index, const LevelAnalysis& a);

// The page of all built-in levels given each one's analysis.
std::string LevelsMarkdown(const std::vector<LevelAnalysis>& analyses);

// The engine's source of each built-in level's fewest moves
// (engine/level_fewest.cpp), one figure a level in order of play.
std::string FewestMovesSource(const std::vector<int>& fewest);
