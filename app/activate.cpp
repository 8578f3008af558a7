/*
 * Carries out whatever the cursor rests on. In move mode that is the aimed slide; otherwise the
 * cursor's excess over the block count picks a tool, and a cursor on a block starts move mode. A
 * slide thus takes two calls of Activate: the first records the selected cell, the second compares
 * the focus column with it and moves.
 */
#include "app/activate.h"

#include "app/narration.h"
#include "engine/gamestate.h"
#include "engine/maker.h"
#include "engine/progression.h"
#include "platform/winbase.h"

const char* const HELP_TEXT =
    "Remove all the blocks by joining same colored blocks in groups of 2 or more. "
    "Select a block with the stylus then move it left or right. "
    "A block will fall if there is nothing below it. \n\n"
    "If you cannot solve a level, ask for a hint in our forum at " MAKER_FORUM_ADDRESS ".";

namespace {

void ExecuteMove() {
    int32_t target = Game.FocusCol;
    if (target == Game.SelectedCol) {
        // Aiming at the block's own column just drops the selection, with no move made.
        Game.MoveMode = false;
        return;
    }
    bool right = target > Game.SelectedCol;
    int32_t steps = right ? target - Game.SelectedCol : Game.SelectedCol - target;
    // Told before a solved level's box.
    if (TellMove({Game.SelectedCol, Game.SelectedRow, right, steps}, MakeMove)) {
        NarrateChanges();
        if (Game.CurrentLevel == 0)
            MessageBox(GetMainWindow(),
                       "Level 1 completed! In the next level, match the 3 blocks together.", "Zolt",
                       MB_OK);
        AdvanceLevel();
    }
    Game.MoveMode = false;
}

void RestartAsked() {
    // A pen restart asks first; from the action button PenInput is 0, so the level restarts at
    // once.
    if (Game.PenInput && MessageBox(GetMainWindow(), "Restart level?", "Zolt", MB_YESNO) != IDYES)
        return;
    RestartLevel();
}

}  // namespace

void ShowHelp() { MessageBox(GetMainWindow(), HELP_TEXT, "Help", MB_OK); }

void Activate() {
    if (Game.MoveMode) return ExecuteMove();
    // Tools are numbered after the blocks: with 12 blocks, cursor 13 is restart and 17 is help.
    switch (Game.Cursor - Game.BlockCount) {
    case 1: return RestartAsked();
    case 2: return UndoMove();
    case 3: return PreviousLevel();
    case 4: return NextLevel();
    case 5:
        ShowHelp();
        Game.Cursor = 1;
        return;
    default:
        Game.SelectedCol = Game.FocusCol;
        Game.SelectedRow = Game.FocusRow;
        Game.MoveMode = true;
        Game.MoveOffset = 0;
    }
}
