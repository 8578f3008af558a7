// The game record, for test programs that link the hosts without the engine.
#include "engine/gamestate.h"

GameState Game;
UndoHistory History;
