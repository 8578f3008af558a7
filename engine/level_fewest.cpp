// The fewest moves that clear each built-in level, in order of play, as the
// solver proves them. Written by zolt-solve --all --fewest (cmake --build build
// --target regenerate-levels); a test holds it to the solver.
#include "engine/levels.h"

// Sixteen levels a line, whatever the figures.
// clang-format off
const int32_t BuiltinFewestMoves[LEVEL_COUNT] = {
    4, 2, 2, 4, 3, 3, 3, 3, 4, 4, 4, 6, 4, 4, 6, 4,
    4, 4, 5, 5, 4, 4, 8, 6, 6, 4, 4, 6, 5, 7, 6, 4,
    8, 5, 8, 5, 6, 4, 5, 7, 7, 5, 7, 6, 8, 8, 8, 5,
    8, 9, 9, 8, 6, 6, 9, 10, 8, 11, 11, 10, 8, 10, 11, 12
};
// clang-format on
