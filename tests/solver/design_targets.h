#pragma once
// For the solver's tests: levels parsed and measured, and the design targets
// that every set of 64 designed levels meets, the built-in table and a
// generated pack alike, checked from the analyser's measures.

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "solver/analyse.h"

struct MeasuredLevel {
    ::Board Board{};
    LevelAnalysis Analysis;
};

// A well-formed level's board (a test failure when it is not one).
::Board ParseBoard(const std::string& level);

// Parses and analyses each level.
std::vector<MeasuredLevel> MeasureLevels(const std::vector<std::string>& levels);

// designedFrom: the first level the designer made (the table's first three
// are given).
void ExpectDesignTargets(const std::vector<MeasuredLevel>& levels, int designedFrom);
