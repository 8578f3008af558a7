#pragma once
// Random settled boards for designing levels: the ones whose shortest
// solution falls in a wanted band are kept for a person to choose from.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct GenerateOptions {
    uint32_t Seed = 1;
    int Blocks = 6;
    std::vector<int> Colours{1, 2};  // colour codes, each used at least twice
    bool EvenColours = false;        // every colour the same number of blocks
    int MinMoves = 2;
    int MaxMoves = 4;
    int Ledges = 2;       // short wall pieces inside, besides the floor
    int FloorHeight = 2;  // highest floor step above the bottom border
    int64_t StateLimit = 200000;
    int Tries = 200;
};

struct Candidate {
    std::string Level;
    int MinMoves = 0;
    int64_t States = 0;
    int WinningFirstMoves = 0;  // distinct first moves that keep the minimum
};

// Calls keep for each board kept, as soon as it is found.
void GenerateLevels(const GenerateOptions& options,
                    const std::function<void(const Candidate&)>& keep);
