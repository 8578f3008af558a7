// Stylus, keys and the action button: the cursor, the aimed move and
// activation, and the title screen they dismiss.

#include "app/activate.h"
#include "app/hint.h"
#include "app/narration.h"
#include "app/puzzle_dlg.h"
#include "engine/focus.h"
#include "engine/gamestate.h"
#include "engine/moves.h"
#include "engine/progression.h"
#include "platform/ui/window.h"
#include "render/window.h"

namespace {

constexpr int GRID_ROWS = BOARD_SIDE + 1;  // the board and the tool row
constexpr int TOOL_ROW = BOARD_SIDE;
constexpr int HELP_BUTTON = TOOL_BUTTON_COUNT;

// Redo, told as the move it makes again, at once: nothing repaints after it.
void RedoTold() {
    // With nothing to redo, History has no move to describe, so RedoMove is called untold.
    if (Game.RedoCount == 0) return RedoMove();
    TellMove(
        History.Moves[Game.UndoDepth],
        [](const BlockMove&) {
            RedoMove();
            return false;
        },
        "Move redone: ");
    NarrateChanges();
}

// The cell of a client point in the cell area, or false outside it.
bool PointCell(int x, int y, int* col, int* row) {
    int dx = x - Game.BoardOriginX, dy = y - Game.BoardOriginY, side = Game.TileSize;
    // Negative offsets are refused before dividing, since integer division truncates toward zero:
    // with a tile of 30, dx -5 would give column 0. Inside the area, dx 95 gives column 3.
    if (dx < 0 || dx >= BOARD_SIDE * side || dy < 0 || dy >= GRID_ROWS * side) return false;
    *col = dx / side;
    *row = dy / side;
    return true;
}

// The tool button (1-5) in a column of the tool row, 0 for none.
int ToolButtonAt(int col) {
    for (int button = 1; button <= TOOL_BUTTON_COUNT; ++button)
        if (ToolButtonColumn(button) == col) return button;
    return 0;
}

// Lets the letter keys work with Shift or Caps Lock; other codes pass unchanged.
int LowerAscii(UINT ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<int>(ch - 'A' + 'a') : ch; }

}  // namespace

void CPuzzleDlg::DismissTitle(const char* caption) {
    Game.GameStarted = 1;
    Redraw(m_hWnd);
    if (Game.CurrentLevel == 0)
        ::MessageBox(m_hWnd,
                     "Match the 2 blocks by making the top one fall. "
                     "Use the stylus to make your moves.",
                     caption, MB_OK);
}

// The repaint comes between the two, so the board already shows the outcome when the check runs.
void CPuzzleDlg::ActivateAndCheck() {
    Activate();
    Redraw(m_hWnd);
    CheckLoneBlock();
}

void CPuzzleDlg::ActionButton() {
    if (!Game.GameStarted) return DismissTitle("Zolt");
    // Cleared so that a restart by key does not ask for confirmation.
    Game.PenInput = 0;
    ActivateAndCheck();
}

// Does not call the base class, whose OnOK would close the dialog on Enter.
void CPuzzleDlg::OnOK() { ActionButton(); }

void CPuzzleDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_SPACE: ActionButton(); break;
    case VK_LEFT:
    case VK_UP:
        FocusPrev();
        Redraw(m_hWnd);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        FocusNext();
        Redraw(m_hWnd);
        break;
    }
    CDialog::OnKeyDown(key, repeat, flags);
}

void CPuzzleDlg::OnChar(UINT ch, UINT repeat, UINT flags) {
    switch (LowerAscii(ch)) {
    case 'b':
    case 'n': NextLevel(); break;
    case 'e':
    case 'r': RestartLevel(); break;
    case 'i':
    case 'u': UndoMove(); break;
    case 'y':
        RedoTold();
        CheckLoneBlock();
        break;
    case 'h': ShowHint(m_hWnd); break;
    case 'o':
    case 'p': PreviousLevel(); break;
    case 'x': ActivateAndCheck(); break;
    case 'l': Narrate(Narration::Board, DescribeBoard()); break;
    }
    CDialog::OnChar(ch, repeat, flags);
}

// Returns -1 for a press outside the grid or on a wall in move mode, the cell index for a tool
// button, and the cursor otherwise. The caller compares this with the block count to decide on the
// lone-block check.
int CPuzzleDlg::ResolveTap(int x, int y) {
    int col, row;
    if (!PointCell(x, y, &col, &row)) return -1;
    int index = row * BOARD_SIDE + col;
    if (Game.MoveMode) {
        if (row < TOOL_ROW && Game.Board[index] == CELL_WALL) return -1;
        // A press in a new column only aims; the lift then makes the move. A press in the aimed
        // column on the block's own row makes it at once, and since that ends move mode the lift
        // does not repeat it.
        if (col - Game.SelectedCol != Game.MoveOffset)
            Game.MoveOffset = col - Game.SelectedCol;
        else if (row == Game.SelectedRow)
            Activate();
        Redraw(m_hWnd);
        return Game.Cursor;
    }
    if (int button = row == TOOL_ROW ? ToolButtonAt(col) : 0) {
        int value = Game.BlockCount + button;
        bool help = button == HELP_BUTTON;
        // The others run at the lift; help already holding the cursor runs now.
        bool helpAgain = help && Game.Cursor == value;
        if (Game.Cursor != value || help) {
            Game.Cursor = value;
            Redraw(m_hWnd);
        }
        // Activate puts the cursor back on 1 after the help box, so with blocks on the board the
        // lift finds no tool to run again.
        if (helpAgain) {
            Activate();
            Redraw(m_hWnd);
        }
        return index;
    }
    if (row < TOOL_ROW && IsBlock(Game.Board[index])) {
        Game.Cursor = BlockRank(index);
        // Repainted first because Activate selects the cell of the frame's focus, not that of the
        // tap.
        Redraw(m_hWnd);
        Activate();
    }
    Redraw(m_hWnd);
    return Game.Cursor;
}

void CPuzzleDlg::OnLButtonDown(UINT flags, CPoint point) {
    if (!Game.GameStarted) {
        DismissTitle("Info");
    } else {
        Game.PenInput = 1;
        if (ResolveTap(point.x, point.y) <= Game.BlockCount) CheckLoneBlock();
    }
    CDialog::OnLButtonDown(flags, point);
}

void CPuzzleDlg::OnMouseMove(UINT flags, CPoint point) {
    if (Game.PenInput) {
        int col, row;
        // Dragging outside the grid keeps the last aim.
        if (!PointCell(point.x, point.y, &col, &row)) return;
        if (col - Game.SelectedCol != Game.MoveOffset) {
            Game.MoveOffset = col - Game.SelectedCol;
            Redraw(m_hWnd);
        }
    }
    CDialog::OnMouseMove(flags, point);
}

void CPuzzleDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (Game.Cursor > Game.BlockCount) {
        // No area test: a lift just left of the grid still truncates to column 0.
        int row = (point.y - Game.BoardOriginY) / Game.TileSize;
        int col = (point.x - Game.BoardOriginX) / Game.TileSize;
        if (row == Game.FocusRow && col == Game.FocusCol) {
            Activate();
            Redraw(m_hWnd);
        }
    }
    // After a press that selected a block, the lift makes the dragged move; without a drag the
    // focus is still on the block's own column and the selection is dropped.
    if (Game.MoveMode) ActivateAndCheck();
    // Cleared last: a restart run by the lift asks for confirmation only while PenInput is set.
    Game.PenInput = 0;
    CDialog::OnLButtonUp(flags, point);
}
