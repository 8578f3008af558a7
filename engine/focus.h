#pragma once
// The focus cursor's rules: stepping it, resolving it into a cell, and
// clamping an aimed move to the cells the selected block can reach.

#include <array>
#include <cstdint>

// In move mode they change the aim (MoveOffset); otherwise they step the
// cursor within the blocks and the five tool buttons, without wrapping.
void FocusPrev();
void FocusNext();

// The cursor value of the block at board index: its 1-based rank among the
// blocks in row-major order.
int32_t BlockRank(int index);

// Sets FocusCol/FocusRow from Cursor. Returns the tool button (1-5) the
// cursor rests on, or 0 when it is on none.
int ResolveFocus();

// Tool-row column of tool button 1-5.
int ToolButtonColumn(int button);

// The columns a selected block's aimed move passes, in walking order.
struct MoveTarget {
    int Direction = 0;  // -1 left, +1 right, 0 no step
    int Count = 0;
    std::array<int32_t, 8> Cols{};
};

// Walks from the selected block towards MoveOffset while the cells are empty
// and the block stays supported, then clamps MoveOffset to the distance
// walked and sets FocusCol to the target.
MoveTarget ResolveMoveTarget();
