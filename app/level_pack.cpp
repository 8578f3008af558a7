#include "app/level_pack.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/gamestate.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/progress.h"

// Windows has no close-on-exec flag and a text mode the pack must not pass
// through; POSIX has neither of those.
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif
#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace {

// The table's softer properties: settled as written, two or more blocks of
// every colour present, and a block at all. A pack may break them; the player
// is warned.
std::vector<std::string> SoftFaults(const Board& board) {
    LevelFacts facts = DescribeBoard(board);
    std::vector<std::string> faults;
    if (!facts.Settled)
        faults.push_back(
            "not settled as written: a block stands over an empty cell or touches one of its "
            "colour");
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (facts.PerColour[colour] == 1)
            faults.push_back("colour " + std::to_string(colour) +
                             " has a single block, so the level cannot be solved");
    if (facts.Blocks == 0) faults.push_back("no block, so the level cannot be solved");
    return faults;
}

// FNV-1a over the levels: the same pack keeps its progress whatever its
// comments and blank lines say.
std::string ValueNameFor(const std::vector<std::string>& levels) {
    uint64_t hash = 14695981039346656037ull;
    for (const std::string& level : levels)
        for (unsigned char c : level + '\n') hash = (hash ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "Save-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// The line without the blanks and carriage return a text editor may leave at its ends.
std::string Trimmed(const std::string& line) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool ParseLevelPack(const std::string& text, const std::string& name, LevelPack* pack,
                    std::string* error) {
    pack->Levels.clear();
    pack->Warnings.clear();
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        if (pack->Levels.size() == LEVEL_COUNT) {
            *error = where + "a level beyond the 64th; a level pack holds exactly 64 levels";
            return false;
        }
        std::string level = "level " + std::to_string(pack->Levels.size() + 1) + ": ";
        Board board{};
        std::string fault;
        if (line.find('\0') != std::string::npos) fault = "holds a NUL character";
        if (!fault.empty() || !ParseLevelString(line.c_str(), &board, &fault)) {
            *error = where + level + fault;
            return false;
        }
        for (const std::string& soft : SoftFaults(board))
            pack->Warnings.push_back(where + "warning: " + level + soft);
        pack->Levels.push_back(line);
    }
    if (pack->Levels.size() != LEVEL_COUNT) {
        *error = name + ":" + std::to_string(std::max(lineNumber, 1)) + ": only " +
                 std::to_string(pack->Levels.size()) +
                 " levels; a level pack holds exactly 64 levels";
        return false;
    }
    pack->ValueName = ValueNameFor(pack->Levels);
    return true;
}

bool ReadLevelPack(const std::string& path, LevelPack* pack, std::string* error) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_BINARY | O_CLOEXEC);
    bool ok = fd >= 0;
    char buffer[4096];
    for (ssize_t n; ok && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            ok = false;
        else
            text.append(buffer, static_cast<size_t>(n));
    }
    if (!ok) {
        *error = path + ": cannot be read: " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    close(fd);
    return ParseLevelPack(text, path, pack, error);
}

void UseLevelPack(const LevelPack& pack) {
    static std::array<const char*, LEVEL_COUNT> table;
    for (int i = 0; i < LEVEL_COUNT; ++i) table[i] = pack.Levels[i].c_str();
    LevelTable = table.data();
    SetProgressValueName(pack.ValueName.c_str());
}
