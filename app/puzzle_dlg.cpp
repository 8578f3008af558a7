// The game window's life cycle and its menu commands.

#include "app/puzzle_dlg.h"

#include "app/about_dlg.h"
#include "app/activate.h"
#include "app/generated_pack.h"
#include "app/narration.h"
#include "app/resource_ids.h"
#include "app/status.h"
#include "engine/gamestate.h"
#include "engine/invariants.h"
#include "engine/levels.h"
#include "engine/progress.h"
#include "engine/progression.h"
#include "platform/aygshell.h"
#include "platform/resources.h"
#include "platform/ui/window.h"
#include "render/assets.h"
#include "render/window.h"

BEGIN_MESSAGE_MAP(CPuzzleDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CHAR()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_COMMAND(ID_RESTART_LEVEL, OnRestartLevel)
    ON_COMMAND(ID_HELP_TEXT, OnHelp)
    ON_COMMAND(ID_UNDO, OnUndo)
    ON_COMMAND(ID_PREVIOUS_LEVEL, OnPreviousLevel)
    ON_COMMAND(ID_NEXT_LEVEL, OnNextLevel)
    ON_COMMAND_RANGE(ID_GO_TO_LEVEL, ID_GO_TO_LAST_LEVEL, OnGoToLevel)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CPuzzleDlg::CPuzzleDlg(CWnd* parent)
    : CDialog(IDD_PUZZLE_DIALOG, parent),
      m_hIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME))) {}

CPuzzleDlg::~CPuzzleDlg() = default;

// The counter is shared by all calls: a message sent from inside a handler takes it to 2 and back
// to 1, which skips the check; the outer return reaches 0 and runs it. A return between the
// increment and the decrement would stop the checks.
LRESULT CPuzzleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if constexpr (!GAME_STATE_CHECKS) return CDialog::WindowProc(message, wParam, lParam);
    static int depth = 0;
    ++depth;
    LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (--depth == 0) AssertGameState(message);
    return result;
}

// StartGame comes last, after the resolution, the layout and the assets, so that the level begins
// in a window prepared to show it.
BOOL CPuzzleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    CenterWindow(GetDesktopWindow());
    // The task bar stays; the caption's OK button goes, the action button remains.
    SHDoneButton(m_hWnd, SHDB_HIDE);
    m_dlgCommandBar.Reset();
    m_dlgCommandBar.InsertMenuBar(IDR_MENUBAR);
    DetectResolution(m_hWnd);
    ComputeLayout(m_hWnd);
    LoadAssets(m_hWnd);
    StartGame(StartLevelAsked());
    return TRUE;
}

// CPaintDC validates the window; without it WM_PAINT would keep coming. The status, the play area
// and the narration follow the drawing, once per paint.
void CPuzzleDlg::OnPaint() {
    CPaintDC dc(this);
    PaintGameWindow(m_hWnd, dc.m_hDC);
    UpdateGameStatus();
    ShowPlayArea();
    NarrateChanges();
}

// The board and the tool row, on the screen, once the title is gone.
void CPuzzleDlg::ShowPlayArea() {
    // The board's origin is relative to the window, so the window's screen position is added. The
    // extra tile of height is the tool row: a side of 9 with tiles of 32 gives 288 by 320.
    RECT window{};
    GetWindowRect(&window);
    RECT area{};
    if (Game.GameStarted) {
        area.left = window.left + Game.BoardOriginX;
        area.top = window.top + Game.BoardOriginY;
        area.right = area.left + BOARD_SIDE * Game.TileSize;
        area.bottom = area.top + (BOARD_SIDE + 1) * Game.TileSize;
    }
    // Before the game starts the rectangle passed on is all zero.
    SetPlayArea(area);
}

// Every frame covers the whole window: there is nothing to erase.
BOOL CPuzzleDlg::OnEraseBkgnd(CDC*) { return FALSE; }

void CPuzzleDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    ResizeGameWindow(m_hWnd);
}

void CPuzzleDlg::OnClose() { CDialog::OnClose(); }

void CPuzzleDlg::OnShowWindow(BOOL show, UINT status) { CDialog::OnShowWindow(show, status); }

// HighestLevel is saved, not CurrentLevel, so closing on an earlier level keeps the progress made.
void CPuzzleDlg::OnDestroy() {
    CDialog::OnDestroy();
    SaveProgress(Game.HighestLevel);
    ReleaseAssets();
}

void CPuzzleDlg::OnRestartLevel() { RestartLevel(); }
void CPuzzleDlg::OnUndo() { UndoMove(); }
void CPuzzleDlg::OnPreviousLevel() { PreviousLevel(); }
void CPuzzleDlg::OnNextLevel() { NextLevel(); }
// The subtraction gives back the zero-based index: 32811 becomes 11, the level shown as 12.
void CPuzzleDlg::OnGoToLevel(UINT id) { GoToLevel(static_cast<int>(id) - ID_GO_TO_LEVEL); }

// In MFC's modal loop a nonzero result asks for another idle call, so MakePackLevels decides
// whether to go on.
LRESULT CPuzzleDlg::OnKickIdle(WPARAM, LPARAM) { return MakePackLevels(); }

void CPuzzleDlg::OnHelp() {
    ShowHelp();
    Game.Cursor = 1;
    Redraw(m_hWnd);
}

// The handler stays open until the box closes, so WindowProc's check waits until then.
void CPuzzleDlg::OnAbout() {
    CAboutDlg about(nullptr);
    about.DoModal();
}
