#pragma once
// What the headless run's dump command prints for the game.

#include <string>

// The game record and the frames composed so far, as one JSON object:
// {"event":"state","started":..,"level":..,...,"frames":..,"board":".."}.
std::string GameStateLine();
