#pragma once
// An open-addressing set of positions, which keeps the search's memory flat.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/bit_board.h"

// Stores indices into a caller's array of positions.
class BoardSet {
public:
    explicit BoardSet(const std::vector<Position>& keys);
    // A position's hash, made once for Prefetch and the adding.
    struct Probe {
        uint64_t Hash = 0;
    };
    static Probe Prepare(const Position& key);
    // Starts loading the slot where the position goes: a search prepares
    // every successor of a board first, then adds them, so the loads overlap.
    void Prefetch(const Probe& probe) const { __builtin_prefetch(&Slots[Home(probe.Hash)]); }
    // Index of an equal position already in the set, or -1 after adding
    // index, whose position probe was prepared from.
    int64_t FindOrAdd(uint32_t index, const Probe& probe);
    int64_t FindOrAdd(uint32_t index) { return FindOrAdd(index, Prepare(Keys[index])); }
    // Empties the set and keeps its room.
    void Clear();

private:
    void Grow();
    // A position's first slot: the top bits of its hash, so that growing
    // finds it from the tag alone.
    size_t Home(uint64_t hash) const { return size_t(hash >> Shift); }
    size_t Next(size_t slot) const { return (slot + 1) & (Slots.size() - 1); }

    static constexpr int FIRST_BITS = 12;  // log2 of the first table's slots

    const std::vector<Position>& Keys;
    // The upper half of the hash above index + 1, 0 when free: most probes
    // that miss are told apart without reading the position.
    std::vector<uint64_t> Slots;
    int Shift = 64 - FIRST_BITS;
    size_t Used = 0;
};
