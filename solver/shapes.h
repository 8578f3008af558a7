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

// The same draws for a seed on every platform: the engine is fixed by the
// standard, and no library distribution or shuffle (which differ between
// standard libraries) is used.
class Dice {
public:
    explicit Dice(uint64_t seed) : Engine(seed) {}
    int Below(int n) { return int(Engine() % uint32_t(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T>
    void Shuffle(std::vector<T>* items) {
        for (int i = int(items->size()) - 1; i > 0; --i)
            std::swap((*items)[i], (*items)[Below(i + 1)]);
    }

private:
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
// (1 for two boards without inner walls), the larger of that and the same
// with one board mirrored left to right.
double WallOverlap(const ::Board& a, const ::Board& b);
