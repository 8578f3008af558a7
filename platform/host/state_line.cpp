// The dump command's state line, from the game record.

#include <sstream>

#include "engine/gamestate.h"
#include "platform/host/headless.h"

// Builds one JSON object on a single line, with no newline at its end. Flags come out as 0 or 1,
// whatever nonzero value the record holds.
std::string StateLine() {
    std::ostringstream line;
    line << "{\"event\":\"state\",\"started\":" << (Game.GameStarted != 0 ? 1 : 0)
         << ",\"level\":" << Game.CurrentLevel << ",\"highest\":" << Game.HighestLevel
         << ",\"blocks\":" << Game.BlockCount << ",\"cursor\":" << Game.Cursor << ",\"focus\":["
         << Game.FocusCol << "," << Game.FocusRow << "],\"move_mode\":" << (Game.MoveMode ? 1 : 0)
         << ",\"selected\":[" << Game.SelectedCol << "," << Game.SelectedRow
         << "],\"offset\":" << Game.MoveOffset << ",\"undo_depth\":" << Game.UndoDepth
         << ",\"pen\":" << (Game.PenInput != 0 ? 1 : 0) << ",\"frames\":" << Game.FramesComposed
         << ",\"board\":\"";
    // One digit per cell, in array order: 3 gives '3', while a value outside 0 to 9, such as 12,
    // gives '0'.
    for (int32_t cell : Game.Board)
        line << static_cast<char>('0' + (cell >= 0 && cell <= 9 ? cell : 0));
    line << "\"}";
    return line.str();
}
