#pragma once
// Level packs: a text file of 64 level strings that replaces the built-in
// table for one run. Blank lines and lines starting with '#' are skipped.

#include <string>
#include <vector>

struct LevelPack {
    std::vector<std::string> Levels;    // exactly LEVEL_COUNT once read
    std::vector<std::string> Warnings;  // levels played as written despite a flaw
    std::string ValueName;              // where the pack's progress is stored
};

// Reads and checks the pack text; name is the file name used in messages.
// Returns false with a one-line message in error when the pack is refused.
bool ParseLevelPack(const std::string& text, const std::string& name, LevelPack* pack,
                    std::string* error);

// Reads the file and checks it as above.
bool ReadLevelPack(const std::string& path, LevelPack* pack, std::string* error);

// Makes the pack the level table and its value name the progress value.
// The pack must outlive the run.
void UseLevelPack(const LevelPack& pack);
