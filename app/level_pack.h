#pragma once
// Level packs: a text file of 64 level strings that replaces the built-in
// table for one run. Blank lines and lines starting with '#' are skipped;
// CR, LF and CR LF all end a line, and a UTF-8 byte-order mark is skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gamestate.h"

// The most a pack file may hold: 64 levels of at most 89 characters need
// under 6 KiB, and comments are welcome.
constexpr size_t LEVEL_PACK_LIMIT = size_t{64} << 10;

struct LevelPack {
    std::vector<std::string> Levels;    // exactly LEVEL_COUNT once read
    std::vector<int> Lines;             // the line of the file each level is on
    std::vector<std::string> Warnings;  // levels played as written despite a flaw
    std::string ValueName;              // where the pack's progress is stored
    std::string BestValueName;          // and the player's bests
};

// Reads and checks the pack text; name is the file name used in messages.
// Returns false with a one-line message in error when the pack is refused;
// bytes that are not printable show in it as \xNN.
bool ParseLevelPack(const std::string& text, const std::string& name, LevelPack* pack,
                    std::string* error);

// The table's softer properties: settled as written, two or more blocks of
// every colour present, and a block at all. A pack may break them; the player
// is warned, with these words.
std::vector<std::string> LevelWarnings(const Board& board);

// ParseLevelPack for a pack's text from a page, refused as a file is when
// larger than LEVEL_PACK_LIMIT.
bool CheckPackText(const std::string& text, const std::string& name, LevelPack* pack,
                   std::string* error);
// The check of a pack's text for a page, as lines: "refused" and the
// message, or "ok", the pack's progress value name and its warnings.
std::string PackCheckText(const std::string& text, const std::string& name);

// Reads the file and checks it as above: only a regular file of at most
// LEVEL_PACK_LIMIT bytes.
bool ReadLevelPack(const std::string& path, LevelPack* pack, std::string* error);

// Makes the pack the level table, its value names those of the progress and
// the bests, and its levels' fewest moves the game's, each found within the
// game's search limit. The pack must outlive the run.
void UseLevelPack(const LevelPack& pack);

// A level's fewest moves within the game's search limit; 0 where it cannot
// be solved or the search gives up.
int32_t LevelFewestMoves(const std::string& level);

// A pack file's text: a comment naming where it came from, then the levels.
std::string LevelPackText(const std::string& origin, const std::vector<std::string>& levels);
