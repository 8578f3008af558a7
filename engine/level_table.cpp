#include "engine/levels.h"

// The built-in levels in order of play. Entries 3 to 63 are temporary copies
// of the opening levels until the full set is designed.
const char* const BuiltinLevels[LEVEL_COUNT] = {
    "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9",
    "9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9",
    "9/1#######1/1#######1/1#######1/2c####d1/4##3/4cd3/9/9",
#define ZOLT_REPEAT_OPENING                                                    \
    "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9",                      \
        "9/1#######1/1#######1/1#######1/1#######1/1######b1/1#####3/1b####b2/9", \
        "9/1#######1/1#######1/1#######1/2c####d1/4##3/4cd3/9/9",
    ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING
    ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING
    ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING
    ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING
    ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING ZOLT_REPEAT_OPENING
    "9/2a####2/5##2/2#####2/2##5/2#####2/5##2/2a####2/9",
#undef ZOLT_REPEAT_OPENING
};
