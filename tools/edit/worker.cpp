// zolt-edit: the level editor's worker (the browser build only). The editor
// keeps its boards as 81 cell codes, a digit each; every call takes its text
// from the buffer and answers text up to its NUL, in lines of a tag, a tab
// and a text. All the level format's work is done here, by the game's code.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "app/level_pack.h"
#include "engine/level_format.h"
#include "engine/levels.h"
#include "solver/design.h"
#include "tools/edit/verdict.h"

namespace {

std::string Buffer, Answer;
std::unique_ptr<PackDesigner> Filling;

// The board of 81 digits, a cell each; anything else is an empty cell.
::Board BoardOfCells(const std::string& cells) {
    ::Board board{};
    for (size_t i = 0; i < board.size() && i < cells.size(); ++i)
        if (cells[i] >= '0' && cells[i] <= '9') board[i] = cells[i] - '0';
    return board;
}

std::string CellsOf(const ::Board& board) {
    std::string cells;
    for (int32_t cell : board) cells += static_cast<char>('0' + cell);
    return cells;
}

const char* Answered(std::string text) {
    Answer = std::move(text);
    return Answer.c_str();
}

}  // namespace

// The worker posts how far a long analysis is.
EM_JS(void, zolt_edit_progress, (double boards), { postMessage({progress : boards}); });

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zolt_edit_buffer(int size) {
    Buffer.assign(static_cast<size_t>(size), '\0');
    return Buffer.data();
}

// The buffer is a board's cells: "level" and its string, then the verdict.
EMSCRIPTEN_KEEPALIVE const char* zolt_edit_verdict() {
    std::string level = EncodeLevel(BoardOfCells(Buffer));
    return Answered("level\t" + level + "\n" +
                    EditorVerdict(level, DEFAULT_LIMIT, [](int64_t boards) {
                        zolt_edit_progress(static_cast<double>(boards));
                    }));
}

// The buffer holds the origin (its first originLength bytes), then the
// pack's 64 boards: the pack file's text.
EMSCRIPTEN_KEEPALIVE const char* zolt_edit_pack(int originLength) {
    size_t at = static_cast<size_t>(originLength);
    std::vector<std::string> levels;
    for (int i = 0; i < LEVEL_COUNT; ++i)
        levels.push_back(
            EncodeLevel(BoardOfCells(Buffer.substr(at + i * BOARD_CELLS, BOARD_CELLS))));
    return Answered(LevelPackText(Buffer.substr(0, at), levels));
}

// The buffer holds a pack's name (its first nameLength bytes), then its
// text: "refused" and why, or its "warning"s and each level's "cells".
EMSCRIPTEN_KEEPALIVE const char* zolt_edit_read(int nameLength) {
    size_t split = static_cast<size_t>(nameLength);
    std::string name = Buffer.substr(0, split), text = Buffer.substr(split);
    LevelPack pack;
    std::string error;
    if (!CheckPackText(text, name, &pack, &error)) return Answered("refused\t" + error + "\n");
    std::string lines;
    for (const std::string& warning : pack.Warnings) lines += "warning\t" + warning + "\n";
    for (const std::string& level : pack.Levels)
        lines += "cells\t" + CellsOf(LevelBoard(level.c_str())) + "\n";
    return Answered(lines);
}

EMSCRIPTEN_KEEPALIVE int zolt_edit_pack_edition() { return PACK_EDITION; }

EMSCRIPTEN_KEEPALIVE void zolt_edit_fill_start(double seed) {
    Filling = std::make_unique<PackDesigner>(static_cast<uint32_t>(seed));
}

// A slice of the fill; the levels made, or -1 once the pack has failed.
EMSCRIPTEN_KEEPALIVE int zolt_edit_fill_step() {
    Filling->Step(GAME_SEARCH_SLICE);
    return Filling->Failed() ? -1 : static_cast<int>(Filling->Levels().size());
}

EMSCRIPTEN_KEEPALIVE const char* zolt_edit_fill_cells(int index) {
    return Answered(CellsOf(LevelBoard(Filling->Levels()[static_cast<size_t>(index)].c_str())));
}
}
