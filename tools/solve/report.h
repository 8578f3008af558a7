#pragma once
// The solver's and the analyser's findings as text for people, JSON for
// scripts, and the Markdown page of the built-in levels.

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "solver/analyse.h"
#include "solver/design.h"
#include "solver/solver.h"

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
