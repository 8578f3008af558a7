#include "app/level_pack.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/progress.h"

namespace {

using Fault = std::string;

// Walks a level string as the reader does and fills board; a level must name
// exactly 9 rows of exactly 9 cells. Characters the reader ignores are allowed.
bool DecodeLevel(const std::string& level, Board& board, Fault* fault) {
    int row = 0, cells = 0;
    auto endRow = [&]() {
        if (cells == BOARD_SIDE) return true;
        *fault = "row " + std::to_string(row + 1) + " names " + std::to_string(cells) +
                 " cells; each row needs exactly 9";
        return false;
    };
    for (char c : level) {
        if (c == '\0') return *fault = "holds a NUL character", false;
        if (c == '/') {
            if (!endRow()) return false;
            if (++row == BOARD_SIDE) return *fault = "names more than 9 rows", false;
            cells = 0;
            continue;
        }
        int run = 0, code = 0;
        if (c >= '1' && c <= '9') run = c - '0', code = CELL_WALL;
        else if (c == '#') run = 1, code = CELL_EMPTY;
        else if (c >= 'a' && c <= 'h') run = 1, code = c - 'a' + 1;
        for (int i = 0; i < run; ++i, ++cells)
            if (cells < BOARD_SIDE) board[row * BOARD_SIDE + cells] = code;
    }
    if (!endRow()) return false;
    if (row != BOARD_SIDE - 1)
        return *fault = "names " + std::to_string(row + 1) + " rows; a level needs exactly 9", false;
    return true;
}

std::string CellName(int col, int row) {
    return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
}

bool CheckBorder(const Board& board, Fault* fault) {
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int col = 0; col < BOARD_SIDE; ++col) {
            bool edge = row == 0 || col == 0 || row == BOARD_SIDE - 1 || col == BOARD_SIDE - 1;
            if (edge && board[row * BOARD_SIDE + col] != CELL_WALL) {
                *fault = "border cell " + CellName(col, row) + " is not a wall";
                return false;
            }
        }
    return true;
}

// The table's softer properties: settled as written, two or more blocks of
// every colour present. A pack may break them; the player is warned.
std::vector<std::string> SoftFaults(const Board& board) {
    std::vector<std::string> faults;
    std::array<int, COLOUR_COUNT + 1> counts{};
    std::string falling, touching;
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int col = 0; col < BOARD_SIDE; ++col) {
            int32_t code = board[row * BOARD_SIDE + col];
            if (!IsBlock(code)) continue;
            ++counts[code];
            int32_t below = row + 1 < BOARD_SIDE ? board[(row + 1) * BOARD_SIDE + col] : CELL_WALL;
            int32_t right = col + 1 < BOARD_SIDE ? board[row * BOARD_SIDE + col + 1] : CELL_WALL;
            if (below == CELL_EMPTY && falling.empty())
                falling = "the block at " + CellName(col, row) + " stands over an empty cell";
            if ((below == code || right == code) && touching.empty())
                touching = "two blocks of colour " + std::to_string(code) + " touch at " +
                           CellName(col, row);
        }
    for (const std::string& f : {falling, touching})
        if (!f.empty()) faults.push_back(f + ", so the level is not settled as written");
    int blocks = 0;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour) {
        blocks += counts[colour];
        if (counts[colour] == 1)
            faults.push_back("colour " + std::to_string(colour) +
                             " has a single block, so the level cannot be solved");
    }
    if (blocks == 0) faults.push_back("the level holds no block, so it cannot be solved");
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

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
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
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsBlank(line) || line[0] == '#') continue;
        std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        if (pack->Levels.size() == LEVEL_COUNT) {
            *error = where + "a level beyond the 64th; a level pack holds exactly 64 levels";
            return false;
        }
        Board board{};
        Fault fault;
        if (!DecodeLevel(line, board, &fault) || !CheckBorder(board, &fault)) {
            *error = where + "level " + std::to_string(pack->Levels.size() + 1) + ": " + fault;
            return false;
        }
        for (const std::string& soft : SoftFaults(board))
            pack->Warnings.push_back(where + "warning: level " +
                                     std::to_string(pack->Levels.size() + 1) + ": " + soft);
        pack->Levels.push_back(line);
    }
    if (pack->Levels.size() != LEVEL_COUNT) {
        *error = name + ":" + std::to_string(lineNumber) + ": only " +
                 std::to_string(pack->Levels.size()) +
                 " levels; a level pack holds exactly 64 levels";
        return false;
    }
    pack->ValueName = ValueNameFor(pack->Levels);
    return true;
}

bool ReadLevelPack(const std::string& path, LevelPack* pack, std::string* error) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    char buffer[4096];
    for (ssize_t n; ok && (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        else text.append(buffer, static_cast<size_t>(n));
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
