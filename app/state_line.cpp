/*
 * Joins the global game record and the count of composed frames into one line of JSON text. It
 * reads the state without changing it, and the small helpers turn numbers and flags into digits,
 * so no value needs escaping.
 */
#include "app/state_line.h"

#include <cstdint>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/ui/window.h"

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

std::string Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

// Built without streams, which would cost the browser build their locales.
std::string GameStateLine() {
    std::string line =
        "{\"event\":\"state\",\"started\":" + Flag(Game.GameStarted != 0) +
        ",\"level\":" + Number(Game.CurrentLevel) + ",\"highest\":" + Number(Game.HighestLevel) +
        ",\"blocks\":" + Number(Game.BlockCount) + ",\"cursor\":" + Number(Game.Cursor) +
        ",\"focus\":[" + Number(Game.FocusCol) + "," + Number(Game.FocusRow) +
        "],\"move_mode\":" + Flag(Game.MoveMode) + ",\"selected\":[" + Number(Game.SelectedCol) +
        "," + Number(Game.SelectedRow) + "],\"offset\":" + Number(Game.MoveOffset) +
        ",\"undo_depth\":" + Number(Game.UndoDepth) + ",\"pen\":" + Flag(Game.PenInput != 0) +
        ",\"frames\":" + Number(FramesComposed()) + ",\"board\":\"";
    // One character per cell keeps the string as long as the board: 7 becomes '7', while a value
    // outside 0 to 9, such as 12, becomes '0'.
    for (int32_t cell : Game.Board)
        line += static_cast<char>('0' + (cell >= 0 && cell <= 9 ? cell : 0));
    // Added after the original fields, so that every line before them stays.
    int level = Game.CurrentLevel;
    // A level outside the tables must not index them; both figures are then 0.
    bool known = level >= 0 && level < LEVEL_COUNT;
    return line + "\",\"moves\":" + Number(Game.MoveCount) +
           ",\"best\":" + Number(known ? Game.BestMoves[level] : 0) +
           ",\"fewest\":" + Number(known ? FewestMovesTable[level] : 0) + "}";
}
