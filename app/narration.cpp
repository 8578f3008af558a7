#include "app/narration.h"

#include "engine/focus.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* COLOUR_NAMES[COLOUR_COUNT + 1] = {
    "empty", "blue", "yellow", "red", "green", "magenta", "cyan", "orange", "dark green"};
constexpr const char* TOOL_NAMES[TOOL_BUTTON_COUNT] = {"restart", "undo", "previous level",
                                                       "next level", "help"};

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
    std::string Result;  // of the move just made, not told yet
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
    if (Game.CurrentLevel != last.Level || Game.Board == last.Board) return "";
    if (Game.UndoDepth < last.UndoDepth) return "Move undone; " + BlocksLeft();
    if (Game.UndoDepth == 0) return "Level restarted; " + BlocksLeft();
    return "";
}

}  // namespace

std::string DescribeStatus() {
    if (!Game.GameStarted) return "Zolt: press Space or Enter to start";
    return "Level " + std::to_string(Game.CurrentLevel + 1) + ": " + BlocksLeft();
}

std::string DescribeFocus() {
    if (!Game.GameStarted) return "";
    if (Game.MoveMode) {
        // The block is gone once its move has cleared the board.
        if (!IsBlock(CellAt(Game.SelectedCol, Game.SelectedRow))) return "";
        std::string block = std::string(CellName(CellAt(Game.SelectedCol, Game.SelectedRow))) +
                            " block at " + Place(Game.SelectedCol, Game.SelectedRow);
        int offset = Game.FocusCol - Game.SelectedCol;
        if (offset == 0) return block + " picked up: aim it with Left and Right";
        return block + ", aimed " + std::to_string(offset < 0 ? -offset : offset) +
               (offset < 0 ? " left" : " right") + " to column " +
               std::to_string(Game.FocusCol + 1);
    }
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
            int run = 1;
            while (col + run < BOARD_SIDE && CellAt(col + run, row) == code) ++run;
            text +=
                (col ? ", " : " ") + (run > 1 ? std::to_string(run) + " " : "") + CellName(code);
            col += run;
        }
    }
    return text;
}

MoveStart StartOfMove() {
    return {CellAt(Game.SelectedCol, Game.SelectedRow), Game.SelectedCol, Game.Board};
}

std::string DescribeMove(const MoveStart& start) {
    int slid = Game.TrackedCol - start.FromCol;
    std::string text = std::string(CellName(start.Colour)) + " slides " +
                       std::to_string(slid < 0 ? -slid : slid) + (slid < 0 ? " left" : " right");
    if (Game.SlideStopped) text += " and falls";
    int vanished[COLOUR_COUNT + 1] = {};
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (IsBlock(start.Before[i])) ++vanished[start.Before[i]];
        if (IsBlock(Game.Board[i])) --vanished[Game.Board[i]];
    }
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour)
        if (vanished[colour] > 0)
            text +=
                "; " + std::to_string(vanished[colour]) + " " + COLOUR_NAMES[colour] + " vanish";
    return text + "; " + BlocksLeft();
}

void BeginMoveNarration() { Last().Moving = true; }

void EndMoveNarration(const std::string& result) {
    Last().Moving = false;
    Last().Result = result;
}

void NarrateChanges() {
    Told& last = Last();
    if (last.Moving) return;
    std::string result = last.Result.empty() ? CommandResult(last) : last.Result;
    if (!result.empty()) Narrate(Narration::Result, result);
    std::string status = DescribeStatus();
    if (status != last.Status) Narrate(Narration::Status, status);
    std::string focus = DescribeFocus();
    if (focus != last.Focus && !focus.empty()) Narrate(Narration::Focus, focus);
    last = {false, "", status, focus, Game.CurrentLevel, Game.UndoDepth, Game.Board};
}
