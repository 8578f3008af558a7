#pragma once
// The design targets that every set of 64 designed levels meets, the
// built-in table and a generated pack alike, checked from the analyser.

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "tools/solve/analyse.h"

struct MeasuredLevel {
    ::Board Board{};
    LevelAnalysis Analysis;
};

// Parses (expecting well-formed levels) and analyses each level.
std::vector<MeasuredLevel> MeasureLevels(const std::vector<std::string>& levels);

// The random player's difficulty: decades below certain victory.
double Difficulty(const LevelAnalysis& a);

void ExpectDesignTargets(const std::vector<MeasuredLevel>& levels);
