/*
 * Holds the one shared game record and its undo boards.
 */
#include "engine/gamestate.h"

GameState Game;
UndoHistory History;
