/*
 * Linear probing over a power-of-two table of packed words. An add makes room first, then walks
 * from the home slot to a match or a free slot; entries are never removed singly, so a free slot
 * proves the position absent.
 */
#include "solver/board_set.h"

#include <algorithm>

namespace {

uint64_t Mix(uint64_t h) {
    h ^= h >> 31;
    h *= 0x9e3779b97f4a7c15ULL;
    return h ^ (h >> 29);
}

constexpr uint64_t INDEX_BITS = 0xFFFFFFFFULL;

}  // namespace

BoardSet::BoardSet(const std::vector<Position>& keys)
    : Keys(keys), Slots(size_t(1) << FIRST_BITS) {}

BoardSet::Probe BoardSet::Prepare(const Position& key) {
    uint64_t h = Mix(key.Blocks);
    for (uint64_t plane : key.Colour) h = Mix(h ^ plane);
    return Probe{h};
}

int64_t BoardSet::FindOrAdd(uint32_t index, const Probe& probe) {
    // Staying at most half full guarantees the loop below an end: with 2048 of 4096 slots used,
    // the next call doubles first.
    if (2 * (Used + 1) > Slots.size()) Grow();
    const Position& key = Keys[index];
    uint64_t h = probe.Hash, tag = h & ~INDEX_BITS;
    for (size_t slot = Home(h);; slot = Next(slot)) {
        uint64_t entry = Slots[slot];
        if (entry == 0) {
            Slots[slot] = tag | (uint64_t(index) + 1);
            ++Used;
            return -1;
        }
        uint32_t other = uint32_t(entry & INDEX_BITS) - 1;
        if ((entry & ~INDEX_BITS) == tag && Keys[other] == key) return other;
    }
}

void BoardSet::Clear() {
    std::fill(Slots.begin(), Slots.end(), 0);
    Used = 0;
}

void BoardSet::Grow() {
    std::vector<uint64_t> old(Slots.size() * 2);
    old.swap(Slots);
    // Home now takes 13 top bits instead of 12, say, matching the doubled table.
    --Shift;
    for (uint64_t entry : old) {
        if (entry == 0) continue;
        // Entries are already distinct, so no positions are compared.
        size_t slot = Home(entry);
        while (Slots[slot] != 0) slot = Next(slot);
        Slots[slot] = entry;
    }
}
