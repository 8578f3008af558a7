#pragma once
// The one global record of the game. Plain data only: the presentation keeps
// its drawing objects in a record of its own.

#include <array>
#include <cstdint>

constexpr int BOARD_SIDE = 9;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr int32_t CELL_EMPTY = 0;
constexpr int32_t CELL_WALL = 9;
constexpr int COLOUR_COUNT = 8;
constexpr int LEVEL_COUNT = 64;
constexpr int UNDO_SLOTS = 2000;
constexpr int32_t UNDO_DEPTH_MAX = 1999;
constexpr int32_t TOOL_BUTTON_COUNT = 5;

// Row-major, element y * 9 + x is the cell in column x, row y.
using Board = std::array<int32_t, BOARD_CELLS>;

// A move as the player makes it: the block at (Col, Row) slid Columns cells
// to the right or to the left.
struct BlockMove {
    int Col = 0;
    int Row = 0;
    bool Right = false;
    int Columns = 0;
};

// The most moves a best can hold: it is kept in one byte.
constexpr int32_t BEST_MOVES_MAX = 255;

struct GameState {
    // Board and counts.
    ::Board Board{};
    int32_t BlockCount = 0;
    int32_t LevelCount = LEVEL_COUNT;
    int32_t CurrentLevel = 0;
    int32_t HighestLevel = 0;

    // Slide tracking, meaningful during one SlideBlock call.
    int32_t TrackedCol = 0;
    int32_t TrackedRow = 0;
    bool SlideStopped = false;

    // Undo and redo.
    int32_t UndoDepth = 0;
    int32_t RedoCount = 0;  // undone moves that can be made again, from slot UndoDepth on

    // The current attempt's line: moves made less moves undone; and for each
    // level the fewest moves the player has cleared it in (0: not yet).
    int32_t MoveCount = 0;
    std::array<uint8_t, LEVEL_COUNT> BestMoves{};

    // Layout (written by the presentation; TileSize is read by erasures).
    bool HiRes = false;
    int32_t TileSize = 16;
    int32_t LabelWidth = 48;
    int32_t LabelHeight = 24;
    int32_t FocusFrameSide = 20;
    int32_t FocusFrameInset = 2;
    int32_t BackBufferSide = 320;
    int32_t AboutLogoWidth = 240;
    int32_t AboutLogoHeight = 71;
    int32_t AnimStep = 4;
    int32_t BoardOriginX = 0;
    int32_t BoardOriginY = 0;
    int32_t PictureOriginX = 0;

    // Animation record: at most one flag set, only while MoveStep waits.
    bool FallRunning = false;
    bool SlideRightRunning = false;
    bool SlideLeftRunning = false;
    bool EraseRunning = false;
    int32_t AnimCol = 0;
    int32_t AnimRow = 0;
    int32_t AnimColour = 0;
    int32_t AnimOffset = 0;

    // Focus cursor and move state.
    int32_t Cursor = 1;
    int32_t FocusCol = 0;
    int32_t FocusRow = 0;
    bool MoveMode = false;
    int32_t SelectedCol = 0;
    int32_t SelectedRow = 0;
    int32_t MoveOffset = 0;

    // Input flags.
    int32_t PenInput = 0;
    int32_t GameStarted = 0;

    // Presentation lifecycle.
    bool AssetsReleased = false;
};

// The board as it stood before each move of the current attempt, and the
// move made from it (which redo makes again).
struct UndoHistory {
    std::array<::Board, UNDO_SLOTS> Boards{};
    std::array<int32_t, UNDO_SLOTS> BlockCounts{};
    std::array<BlockMove, UNDO_SLOTS> Moves{};
};

extern GameState Game;
extern UndoHistory History;

inline bool IsBlock(int32_t code) { return code >= 1 && code <= COLOUR_COUNT; }
inline int32_t& CellAt(int col, int row) { return Game.Board[row * BOARD_SIDE + col]; }
inline bool OnBoard(int col, int row) {
    return col >= 0 && col < BOARD_SIDE && row >= 0 && row < BOARD_SIDE;
}
