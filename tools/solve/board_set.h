#pragma once
// Boards packed to four bits per inner cell (the border is always wall) and
// an open-addressing set of them, which keeps the search's memory flat.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gamestate.h"

using PackedBoard = std::array<uint64_t, 4>;

PackedBoard PackBoard(const ::Board& board);
::Board UnpackBoard(const PackedBoard& packed);

// Stores indices into a caller's array of packed boards.
class BoardSet {
public:
    explicit BoardSet(const std::vector<PackedBoard>& keys);
    // Index of an equal board already in the set, or -1 after adding index.
    int64_t FindOrAdd(uint32_t index);

private:
    void Grow();
    size_t SlotOf(const PackedBoard& key) const;

    const std::vector<PackedBoard>& Keys;
    std::vector<uint32_t> Slots;  // index + 1, 0 when free
    size_t Used = 0;
};
