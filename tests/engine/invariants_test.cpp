// The checks of the game record between commands find each kind of fault.

#include <gtest/gtest.h>

#include <functional>

#include "engine/invariants.h"
#include "engine/levels.h"
#include "tests/engine/engine_fixture.h"

namespace {

using InvariantsTest = EngineTest;

// Move mode on the block at (1, row), aimed offset columns away.
void Aim(int started, int row, int offset) {
    Game.GameStarted = started;
    Game.MoveMode = true;
    Game.SelectedCol = 1;
    Game.SelectedRow = row;
    Game.MoveOffset = offset;
}

TEST_F(InvariantsTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* Fault;  // a part of the message; empty: sound
        std::function<void()> Break;
    };
    const Case cases[] = {
        {"", [] {}},
        {"", [] { Game.Cursor = Game.BlockCount + TOOL_BUTTON_COUNT; }},
        {"code 10", [] { Game.Board[40] = 10; }},
        {"BlockCount 3, blocks on the board 2", [] { ++Game.BlockCount; }},
        {"animation", [] { Game.EraseRunning = true; }},
        {"undo depth 2000", [] { Game.UndoDepth = UNDO_SLOTS; }},
        {"redo count -1", [] { Game.RedoCount = -1; }},
        {"", [] { Game.UndoDepth = Game.RedoCount = UNDO_DEPTH_MAX / 2; }},
        {"redo count 1000 outside 0..999",
         [] {
             Game.UndoDepth = 1000;
             Game.RedoCount = 1000;
         }},
        {"cursor 0 outside 1..7", [] { Game.Cursor = 0; }},
        {"cursor 8 outside 1..7", [] { Game.Cursor = 8; }},
        {"", [] { Aim(0, 7, 12); }},  // behind the title: the aim is not clamped yet
        {"", [] { Aim(1, 7, 7); }},
        {"selected cell (1,9) off the board", [] { Aim(1, 9, 0); }},
        {"aim 9 outside 0..8", [] { Aim(1, 7, 8); }},
    };
    for (const Case& c : cases) {
        Game = GameState{};
        LoadLevel(0);  // two blocks
        c.Break();
        std::string fault = GameStateFault();
        if (*c.Fault == '\0')
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(c.Fault), std::string::npos) << c.Fault << ": " << fault;
    }
}

}  // namespace
