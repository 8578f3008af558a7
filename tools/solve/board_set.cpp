/*
 * Packs a board's inner cells into four words and keeps a hash set of such boards. The set holds
 * no boards itself: its slots hold indices into the caller's array, so a board must be in that
 * array before FindOrAdd gets its index, and the array must outlive the set. Collisions step on to
 * the next slot.
 */
#include "tools/solve/board_set.h"

namespace {

constexpr int INNER_SIDE = BOARD_SIDE - 2;
constexpr int CELLS_PER_WORD = 16;

int InnerCell(int k) { return (k / INNER_SIDE + 1) * BOARD_SIDE + k % INNER_SIDE + 1; }

uint64_t Mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0x9e3779b97f4a7c15ULL;
    return h ^ (h >> 29);
}

}  // namespace

PackedBoard PackBoard(const ::Board& board) {
    PackedBoard packed{};
    for (int k = 0; k < INNER_SIDE * INNER_SIDE; ++k)
        packed[k / CELLS_PER_WORD] |= uint64_t(board[InnerCell(k)]) << (4 * (k % CELLS_PER_WORD));
    return packed;
}

::Board UnpackBoard(const PackedBoard& packed) {
    ::Board board;
    board.fill(CELL_WALL);
    for (int k = 0; k < INNER_SIDE * INNER_SIDE; ++k)
        board[InnerCell(k)] =
            int32_t(packed[k / CELLS_PER_WORD] >> (4 * (k % CELLS_PER_WORD)) & 15);
    return board;
}

BoardSet::BoardSet(const std::vector<PackedBoard>& keys) : Keys(keys), Slots(1 << 12) {}

size_t BoardSet::SlotOf(const PackedBoard& key) const {
    uint64_t h = 0;
    for (uint64_t word : key) h = Mix(h ^ word);
    return size_t(h) & (Slots.size() - 1);
}

int64_t BoardSet::FindOrAdd(uint32_t index) {
    // At most half the slots are ever used, so the probe below always meets a free one: 4096 slots
    // take 2048 boards before doubling.
    if (2 * (Used + 1) > Slots.size()) Grow();
    const PackedBoard& key = Keys[index];
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & (Slots.size() - 1)) {
        if (Slots[slot] == 0) {
            Slots[slot] = index + 1;
            ++Used;
            return -1;
        }
        if (Keys[Slots[slot] - 1] == key) return Slots[slot] - 1;
    }
}

void BoardSet::Grow() {
    std::vector<uint32_t> old(Slots.size() * 2);
    // Swapped before the entries move, because SlotOf masks with the new size.
    old.swap(Slots);
    for (uint32_t entry : old) {
        if (entry == 0) continue;
        size_t slot = SlotOf(Keys[entry - 1]);
        while (Slots[slot] != 0) slot = (slot + 1) & (Slots.size() - 1);
        Slots[slot] = entry;
    }
}
