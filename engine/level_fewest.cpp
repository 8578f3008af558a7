// The fewest moves that clear each built-in level, in order of play, as the
// solver proves them. Written by zolt-solve --all --fewest (cmake --build build
// --target regenerate-levels); a test holds it to the solver.
#include "engine/levels.h"

// Sixteen levels a line, whatever the figures.
// clang-format off
const int32_t BuiltinFewestMoves[LEVEL_COUNT] = {
    4, 2, 2, 5, 2, 2, 2, 3, 6, 4, 4, 10, 3, 3, 4, 5,
    6, 5, 4, 4, 4, 6, 5, 4, 5, 4, 7, 5, 6, 7, 10, 5,
    6, 8, 5, 7, 5, 5, 6, 5, 11, 7, 9, 8, 8, 10, 7, 6,
    8, 8, 6, 7, 6, 7, 7, 6, 7, 6, 8, 7, 8, 8, 8, 8
};
// clang-format on
