/*
 * Turns the text of a level pack into checked levels and puts them in play. A file and a text
 * handed over directly both end in ParseLevelPack, which refuses at the first hard fault and
 * merely collects warnings for softer ones. UseLevelPack then solves each level for its fewest
 * moves and points the game's tables at the result, so it needs a pack that parsed fully.
 * LevelPackText goes the other way, from levels to text.
 */
#include "app/level_pack.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/gamestate.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/progress.h"
#include "engine/rules.h"
#include "platform/core/text_file.h"
#include "solver/solver.h"

std::vector<std::string> LevelWarnings(const Board& board) {
    std::vector<std::string> faults;
    if (!IsSettled(board))
        faults.push_back(
            "not settled as written: a block stands over an empty cell or touches one of its "
            "colour");
    // Bit n stands for colour n, so a mask of 34 (binary 100010) reports colours 1 and 5.
    uint32_t lone = LoneColours(board);
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (lone >> colour & 1)
            faults.push_back("colour " + std::to_string(colour) +
                             " has a single block, so the level cannot be solved");
    if (CountBlocks(board) == 0) faults.push_back("no block, so the level cannot be solved");
    return faults;
}

namespace {

// FNV-1a over the levels: the same pack keeps its progress whatever its
// comments and blank lines say.
std::string ValueNameFor(const char* stem, const std::vector<std::string>& levels) {
    // The line feed after each level keeps the boundaries in the hash, so "ab", "c" and "a", "bc"
    // are hashed as different text. The product wraps modulo 2 to the 64th. A change to this sum
    // or to the trimming before it could give packs new names and leave their saved progress
    // unfound.
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& level : levels)
        for (unsigned char c : level + '\n') hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%s-%016llx", stem, static_cast<unsigned long long>(hash));
    return name;
}

// The line without the blanks a text editor may leave at its ends.
std::string Trimmed(std::string_view line) {
    size_t first = line.find_first_not_of(" \t");
    // Once a non-blank character is found here, the backward search below cannot fail: "  ab "
    // gives 2 and 3, so a length of 2.
    if (first == std::string_view::npos) return "";
    return std::string(line.substr(first, line.find_last_not_of(" \t") - first + 1));
}

bool Refuse(const std::string& message, std::string* error) {
    *error = Printable(message);
    return false;
}

}  // namespace

bool ParseLevelPack(const std::string& text, const std::string& name, LevelPack* pack,
                    std::string* error) {
    // Cleared so that a pack can be read into again; after a refusal it holds the levels taken
    // before the fault.
    pack->Levels.clear();
    pack->Lines.clear();
    pack->Warnings.clear();
    TextLines lines(text);
    for (std::string_view raw; lines.Next(&raw);) {
        std::string line = Trimmed(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string where = name + ":" + std::to_string(lines.Number()) + ": ";
        if (pack->Levels.size() == LEVEL_COUNT)
            return Refuse(where + "a level beyond the 64th; a level pack holds exactly 64 levels",
                          error);
        std::string level = "level " + std::to_string(pack->Levels.size() + 1) + ": ";
        Board board{};
        std::string fault;
        // Checked first, because c_str() would end the level at the NUL and the rest would go
        // unnoticed.
        if (line.find('\0') != std::string::npos) fault = "holds a NUL character";
        if (!fault.empty() || !ParseLevelString(line.c_str(), &board, &fault))
            return Refuse(where + level + fault, error);
        for (const std::string& soft : LevelWarnings(board))
            pack->Warnings.push_back(Printable(where + "warning: " + level + soft));
        pack->Levels.push_back(line);
        pack->Lines.push_back(static_cast<int>(lines.Number()));
    }
    if (pack->Levels.size() != LEVEL_COUNT)
        return Refuse(name + ":" + std::to_string(std::max<size_t>(lines.Number(), 1)) + ": only " +
                          std::to_string(pack->Levels.size()) +
                          " levels; a level pack holds exactly 64 levels",
                      error);
    pack->ValueName = ValueNameFor("Save", pack->Levels);
    pack->BestValueName = ValueNameFor("Best", pack->Levels);
    return true;
}

bool ReadLevelPack(const std::string& path, LevelPack* pack, std::string* error) {
    std::string text;
    FileReading reading = ReadTextFile(path, LEVEL_PACK_LIMIT, FileKinds::RegularOnly, &text);
    if (reading.Result != FileRead::Done)
        return Refuse(path + ": cannot be read: " + reading.Problem, error);
    return ParseLevelPack(text, path, pack, error);
}

void UseLevelPack(const LevelPack& pack) {
    // 0 fewest moves where a level is unsolvable or undecided.
    static std::array<const char*, LEVEL_COUNT> table;
    // Static, as the game keeps pointers to both arrays after the return; the table's entries in
    // turn point into the pack's own strings.
    static std::array<int32_t, LEVEL_COUNT> fewest;
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        table[i] = pack.Levels[i].c_str();
        fewest[i] = LevelFewestMoves(pack.Levels[i]);
    }
    LevelTable = table.data();
    FewestMovesTable = fewest.data();
    SetProgressValueName(pack.ValueName.c_str());
    SetBestValueName(pack.BestValueName.c_str());
}

int32_t LevelFewestMoves(const std::string& level) {
    SolveResult result = SolveBoard(LevelBoard(level.c_str()), GAME_SEARCH_LIMIT);
    return result.Status == SolveStatus::Solved ? static_cast<int32_t>(result.Moves.size()) : 0;
}

std::string LevelPackText(const std::string& origin, const std::vector<std::string>& levels) {
    // The heading starts with '#', so ParseLevelPack skips it when the text is read back. Fewer
    // than LEVEL_COUNT levels are written as they are, though such a text would be refused.
    std::string text = "# Zolt level pack, " + origin + "\n";
    for (const std::string& level : levels) text += level + "\n";
    return text;
}

bool CheckPackText(const std::string& text, const std::string& name, LevelPack* pack,
                   std::string* error) {
    // The size is tested before any parsing, as ReadLevelPack does by passing the same limit to
    // the file reader.
    if (text.size() > LEVEL_PACK_LIMIT)
        return Refuse(name + ": larger than " + DescribeSize(LEVEL_PACK_LIMIT), error);
    return ParseLevelPack(text, name, pack, error);
}

std::string PackCheckText(const std::string& text, const std::string& name) {
    LevelPack pack;
    std::string error;
    if (!CheckPackText(text, name, &pack, &error)) return "refused\n" + error;
    std::string answer = "ok\n" + pack.ValueName;
    for (const std::string& warning : pack.Warnings) answer += "\n" + warning;
    return answer;
}
