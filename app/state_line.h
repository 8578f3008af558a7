#pragma once
// What the headless run's dump command prints for the game.

#include <string>

// The game record and the frames composed so far, as one JSON object:
// {"event":"state","started":..,"level":..,...,"frames":..,"board":"..",
// "moves":..,"best":..,"fewest":..}: the line's moves, the player's best for
// the level and its fewest moves (0 for none known).
std::string GameStateLine();
