/*
 * Puts the game into words and tells them when they change. The Describe functions build sentences
 * from the current game state, while TellMove and TellHint leave notes in the one Told record.
 * NarrateChanges compares the state with that record, tells the result, the status and the focus
 * in that order, and then overwrites the record. TellMove must therefore come before the
 * NarrateChanges that is to tell its move.
 */
#include "app/narration.h"

#include "app/status.h"
#include "engine/focus.h"
#include "engine/level_format.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* COLOUR_NAMES[COLOUR_COUNT + 1] = {
    "empty", "blue", "yellow", "red", "green", "magenta", "cyan", "orange", "dark green"};
constexpr const char* TOOL_NAMES[TOOL_BUTTON_COUNT] = {"restart", "undo", "previous level",
                                                       "next level", "help"};

// The wall is tested first, as the table has names just for codes 0 to COLOUR_COUNT.
const char* CellName(int32_t code) { return code == CELL_WALL ? "wall" : COLOUR_NAMES[code]; }

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Place(int col, int row) {
    return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
}

std::string BlocksLeft() {
    return Game.BlockCount == 0 ? "board cleared"
                                : Plural(Game.BlockCount, "block", "blocks") + " left";
}

// What was last told, to tell only what changed.
struct Told {
    bool Moving = false;
    bool Hinted = false;  // the focus is a hint's, not told yet
    std::string Result;   // of the move just made, not told yet
    std::string Status;
    std::string Focus;
    int32_t Level = -1;
    int32_t UndoDepth = 0;
    ::Board Board{};
};

Told& Last() {
    static Told told;
    return told;
}

// The result of a command that changed the board without a move.
std::string CommandResult(const Told& last) {
    // A change of level or an unchanged board gives no result, which also keeps a fresh level from
    // being told as a restart.
    if (Game.CurrentLevel != last.Level || Game.Board == last.Board) return "";
    // An undo leaves a move to redo; a restart none.
    if (Game.UndoDepth == 0 && Game.RedoCount == 0) return "Level restarted; " + BlocksLeft();
    if (Game.UndoDepth < last.UndoDepth) return "Move undone; " + BlocksLeft();
    return "";
}

}  // namespace

std::string DescribeStatus() {
    if (!Game.GameStarted) return "Zolt: press Space or Enter to start";
    return GameStatusLine() + "; " + BlocksLeft();
}

std::string DescribeFocus() {
    if (!Game.GameStarted) return "";
    if (Game.MoveMode) {
        // The block is gone once its move has cleared the board.
        if (!IsBlock(CellAt(Game.SelectedCol, Game.SelectedRow))) return "";
        std::string block = std::string(CellName(CellAt(Game.SelectedCol, Game.SelectedRow))) +
                            " block at " + Place(Game.SelectedCol, Game.SelectedRow);
        // Selected column 4 and focus column 2, counted from 0, give -2: "aimed 2 left to column
        // 3".
        int offset = Game.FocusCol - Game.SelectedCol;
        if (offset == 0) return block + " picked up: aim it with Left and Right";
        return block + ", aimed " + std::to_string(offset < 0 ? -offset : offset) +
               (offset < 0 ? " left" : " right") + " to column " +
               std::to_string(Game.FocusCol + 1);
    }
    // With 12 blocks, cursor 14 gives button 2, the undo tool; the names are stored from index 0.
    int button = Game.Cursor - Game.BlockCount;
    if (button >= 1 && button <= TOOL_BUTTON_COUNT)
        return std::string("tool: ") + TOOL_NAMES[button - 1];
    ResolveFocus();
    return std::string(CellName(CellAt(Game.FocusCol, Game.FocusRow))) + " block, " +
           Place(Game.FocusCol, Game.FocusRow);
}

std::string DescribeBoard() {
    std::string text;
    for (int row = 0; row < BOARD_SIDE; ++row) {
        text += (row ? ". row " : "row ") + std::to_string(row + 1) + ":";
        for (int col = 0; col < BOARD_SIDE;) {
            int32_t code = CellAt(col, row);
            // Equal neighbours are told as one run: two blue cells, an empty one and a wall give
            // "2 blue, empty, wall".
            int run = 1;
            while (col + run < BOARD_SIDE && CellAt(col + run, row) == code) ++run;
            text +=
                (col ? ", " : " ") + (run > 1 ? std::to_string(run) + " " : "") + CellName(code);
            col += run;
        }
    }
    return text;
}

bool TellMove(const BlockMove& move, bool (*make)(const BlockMove&), const char* lead) {
    // Colour and board are taken now, because the move changes the cells they are read from.
    int32_t colour = CellAt(move.Col, move.Row);
    ::Board before = Game.Board;
    // While this is set NarrateChanges returns at once, so a call made during the move does not
    // tell it half done.
    Last().Moving = true;
    bool result = make(move);
    Last().Moving = false;
    // Taken from TrackedCol after the move, not from the columns asked for: a start at 5 and an
    // end at 3 give -2, told as "2 left".
    int slid = Game.TrackedCol - move.Col;
    std::string text = lead + std::string(CellName(colour)) + " slides " +
                       std::to_string(slid < 0 ? -slid : slid) + (slid < 0 ? " left" : " right");
    if (Game.SlideStopped) text += " and falls";
    // This overload takes a board and gives its blocks by colour. Three red before and none after
    // add "3 red vanish".
    const auto had = DescribeBoard(before).PerColour, has = DescribeBoard(Game.Board).PerColour;
    for (int c = 1; c <= COLOUR_COUNT; ++c)
        if (had[c] > has[c])
            text += "; " + std::to_string(had[c] - has[c]) + " " + COLOUR_NAMES[c] + " vanish";
    Last().Result = text + "; " + BlocksLeft();
    return result;
}

void TellHint() { Last().Hinted = true; }

void NarrateChanges() {
    Told& last = Last();
    if (last.Moving) return;
    std::string focus = DescribeFocus();
    std::string result = last.Result.empty() ? CommandResult(last) : last.Result;
    // A hint replaces any other result and carries the focus itself, which is why the focus is not
    // told again below.
    if (last.Hinted && !focus.empty()) result = "Hint: " + focus + "; Space makes the move";
    if (!result.empty()) Narrate(Narration::Result, result);
    std::string status = DescribeStatus();
    if (status != last.Status) Narrate(Narration::Status, status);
    if (focus != last.Focus && !focus.empty() && !last.Hinted) Narrate(Narration::Focus, focus);
    // The values follow the order of Told's fields. Result and Hinted are emptied, so each is told
    // at most once.
    last = {false, false, "", status, focus, Game.CurrentLevel, Game.UndoDepth, Game.Board};
}
