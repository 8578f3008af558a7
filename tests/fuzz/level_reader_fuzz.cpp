// Feeds arbitrary bytes to the level-string reader and checks that it writes
// only board cells, and only cell codes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr int32_t UNTOUCHED = 77;  // no cell code
constexpr int32_t GUARD = -7;

struct GuardedBoard {
    std::array<int32_t, 32> Before;
    Board Cells;
    std::array<int32_t, 32> After;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // ends at the first NUL
    GuardedBoard board;
    board.Before.fill(GUARD);
    board.After.fill(GUARD);
    board.Cells.fill(UNTOUCHED);
    ReadLevelString(text.c_str(), &board.Cells);
    for (int32_t guard : board.Before) Check(guard == GUARD);
    for (int32_t guard : board.After) Check(guard == GUARD);
    for (int32_t cell : board.Cells)
        Check(cell == UNTOUCHED || (cell >= CELL_EMPTY && cell <= CELL_WALL));
    return 0;
}
