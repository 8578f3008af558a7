#pragma once
// What the game shows of itself outside the handheld screen: the window's
// title, the page's status line and its list of the levels reached. The
// screen itself never shows it.

#include <string>

// "Level 12 - 3 moves - best 5 - fewest 4": the level as the screen numbers
// it, the line's moves, and the player's best and the fewest moves where
// known; "Level 12 - making levels: 9 of 12 made" while a generated pack's
// level is waited for.
std::string GameStatusLine();

// The page's view as JSON: {"status":"..","level":11,"goto":32800,
// "levels":[[best,fewest],..]}, the levels reached in order (0 where none
// is known); the page goes to level i with the command goto + i. A generated
// pack adds "pack":N,"made":K (levels made) and "making":L (the level index
// waited for, -1 for none) before "levels".
std::string GameStatusPage();

// Tells the hosts, when either has changed.
void UpdateGameStatus();
