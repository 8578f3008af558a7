/*
 * Checks the global game record for contradictions and returns the first one as text, or an empty
 * string. The order matters because later checks lean on earlier ones: the limits for redo and
 * cursor are computed from an undo depth and a block count already found good. AssertGameState
 * turns a non-empty answer into a message on standard error and an abort.
 */
#include "engine/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "engine/gamestate.h"

namespace {

std::string Range(const char* what, int32_t value, int32_t low, int32_t high) {
    if (value >= low && value <= high) return "";
    return std::string(what) + " " + std::to_string(value) + " outside " + std::to_string(low) +
           ".." + std::to_string(high);
}

}  // namespace

std::string GameStateFault() {
    int32_t blocks = 0;
    for (int32_t code : Game.Board) {
        if (code < CELL_EMPTY || code > CELL_WALL)
            return "a cell holds code " + std::to_string(code);
        blocks += IsBlock(code);
    }
    if (Game.BlockCount != blocks)
        return "BlockCount " + std::to_string(Game.BlockCount) + ", blocks on the board " +
               std::to_string(blocks);
    if (Game.FallRunning || Game.SlideRightRunning || Game.SlideLeftRunning || Game.EraseRunning)
        return "an animation still runs between commands";
    // The depth goes first since it sets the limit for redo: at depth 1990 at most 9 moves can be
    // redone.
    std::string fault = Range("undo depth", Game.UndoDepth, 0, UNDO_DEPTH_MAX);
    // The moves undone that can be made again lie in the slots above the depth.
    if (fault.empty())
        fault = Range("redo count", Game.RedoCount, 0, UNDO_DEPTH_MAX - Game.UndoDepth);
    if (fault.empty()) fault = Range("cursor", Game.Cursor, 1, Game.BlockCount + TOOL_BUTTON_COUNT);
    if (!fault.empty() || !Game.MoveMode) return fault;
    if (!OnBoard(Game.SelectedCol, Game.SelectedRow))
        return "move mode with the selected cell (" + std::to_string(Game.SelectedCol) + "," +
               std::to_string(Game.SelectedRow) + ") off the board";
    // Behind the title no frame clamps the aim: the arrows move it freely.
    if (!Game.GameStarted) return "";
    // The aimed column must lie on the board: a block in column 6 may aim from -6 to +2.
    return Range("move mode's aim", Game.SelectedCol + Game.MoveOffset, 0, BOARD_SIDE - 1);
}

void AssertGameState(unsigned message) {
    std::string fault = GameStateFault();
    if (fault.empty()) return;
    std::fprintf(stderr, "zolt: the game record broke after message 0x%04x: %s\n", message,
                 fault.c_str());
    std::abort();
}
