#include "app/state_line.h"

#include <sstream>

#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/ui/window.h"

std::string GameStateLine() {
    std::ostringstream line;
    line << "{\"event\":\"state\",\"started\":" << (Game.GameStarted != 0 ? 1 : 0)
         << ",\"level\":" << Game.CurrentLevel << ",\"highest\":" << Game.HighestLevel
         << ",\"blocks\":" << Game.BlockCount << ",\"cursor\":" << Game.Cursor << ",\"focus\":["
         << Game.FocusCol << "," << Game.FocusRow << "],\"move_mode\":" << (Game.MoveMode ? 1 : 0)
         << ",\"selected\":[" << Game.SelectedCol << "," << Game.SelectedRow
         << "],\"offset\":" << Game.MoveOffset << ",\"undo_depth\":" << Game.UndoDepth
         << ",\"pen\":" << (Game.PenInput != 0 ? 1 : 0) << ",\"frames\":" << FramesComposed()
         << ",\"board\":\"";
    for (int32_t cell : Game.Board)
        line << static_cast<char>('0' + (cell >= 0 && cell <= 9 ? cell : 0));
    // Added after the original fields, so that every line before them stays.
    int level = Game.CurrentLevel;
    bool known = level >= 0 && level < LEVEL_COUNT;
    line << "\",\"moves\":" << Game.MoveCount << ",\"best\":" << (known ? Game.BestMoves[level] : 0)
         << ",\"fewest\":" << (known ? FewestMovesTable[level] : 0) << "}";
    return line.str();
}
