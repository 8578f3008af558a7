#pragma once
// The fewest moves that clear each built-in level, as the solver proves them.

#include <array>

#include "engine/gamestate.h"

constexpr std::array<int, LEVEL_COUNT> LEVEL_MIN_MOVES = {
    4, 2, 2, 3, 3, 3,  4,  4,  4,  5,  5,  7,  5,  5,  5,  5,  5,  6,  6,  6,  6, 6,
    6, 6, 6, 7, 7, 7,  7,  7,  7,  7,  7,  7,  7,  8,  8,  8,  8,  8,  8,  9,  9, 9,
    9, 9, 9, 9, 9, 10, 10, 10, 10, 10, 11, 12, 12, 13, 14, 14, 15, 15, 16, 18,
};
