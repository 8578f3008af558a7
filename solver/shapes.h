#pragma once
// Wall layouts for new levels, in families, and the rule that tells a
// layout's family from its walls alone (the generator keeps a layout only
// when the rule gives the family it drew).

#include <cstdint>
#include <random>
#include <vector>

#include "engine/gamestate.h"

enum class Shape {
    OPEN,       // an open room: at most three single walls inside
    STEPS,      // a floor of steps, every wall standing on the floor
    PITS,       // a floor with pits or funnels: columns two or more below both neighbours
    SHELVES,    // shelves hanging from the side walls, towers on the floor
    CORRIDORS,  // mostly wall, with passages through it
    TRAYS,      // trays in the air: a shelf with a lip at each end
    LEDGES,     // ledges from alternate sides, one under the other, as in the first level
};
constexpr int SHAPE_COUNT = 7;

const char* ShapeName(Shape shape);

// The same draws for a seed on every system: no library distributions and
// no std::shuffle, whose draws differ between standard libraries.
class Dice {
public:
    explicit Dice(uint64_t seed) : Engine(seed) {}
    int Below(int n) { return int(Engine() % uint32_t(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool OneIn(int n) { return Below(n) == 0; }

    // Shuffles as GCC 12's std::shuffle over the engine did when the
    // built-in levels were designed (two swaps from one draw), so that every
    // seed keeps its boards.
    template <typename T>
    void Shuffle(std::vector<T>* items) {
        std::vector<T>& v = *items;
        size_t i = 1;
        if (v.empty()) return;
        if (v.size() % 2 == 0) std::swap(v[i++], v[Uniform(2)]);
        for (; i < v.size(); i += 2) {
            uint32_t range = uint32_t(i) + 1, draw = Uniform(range * (range + 1));
            std::swap(v[i], v[draw / (range + 1)]);
            std::swap(v[i + 1], v[draw % (range + 1)]);
        }
    }

private:
    // 0 to n - 1 by multiplying out a 32-bit draw, redrawing the few that
    // would favour some values.
    uint32_t Uniform(uint32_t n) {
        uint64_t product = uint64_t(Engine()) * n;
        if (uint32_t(product) < n) {
            uint32_t threshold = uint32_t(-n) % n;
            while (uint32_t(product) < threshold) product = uint64_t(Engine()) * n;
        }
        return uint32_t(product >> 32);
    }

    std::mt19937 Engine;
};

// A walled board of the family, every inner cell not wall empty.
::Board DrawShape(Shape shape, Dice* dice);

// Walls everywhere but one run of free cells in each column, standing on
// wall, freeCells in all: a tight room, where few blocks can move at a time.
// False when this try misses the count.
bool DrawTightRoom(int freeCells, Dice* dice, ::Board* board);

Shape ClassifyShape(const ::Board& board);

// Share of inner walls two boards have in common: both together over either
// (1 for two boards without inner walls).
double WallOverlap(const ::Board& a, const ::Board& b);
