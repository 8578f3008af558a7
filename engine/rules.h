#pragma once
// The rules' questions about a board at rest, in one place: play, the level
// format's facts, level packs' warnings and the solver's generator ask them
// alike. (The solver's bit board answers the same questions on bits of its
// own; see solver/bit_board.h.)

#include <cstdint>

#include "engine/gamestate.h"

// A block over an empty cell: the next gravity pass moves it.
bool Falls(const ::Board& board, int index);
// A block beside or one above or below a block of its colour: the next
// erasure takes it.
bool Matches(const ::Board& board, int index);
// No block at index, or one that neither falls nor matches.
bool SettledAt(const ::Board& board, int index);
// Every cell settled: settling would change nothing.
bool IsSettled(const ::Board& board);
// The colours down to a single block, bit c for colour code c: such a block
// can never vanish, so the board can no longer be cleared.
uint32_t LoneColours(const ::Board& board);
