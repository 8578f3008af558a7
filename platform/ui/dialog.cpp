// Modal dialogs built from dialog templates.

#include "platform/ui/window.h"

namespace {

std::vector<ControlRecord> ControlsOf(const DialogTemplate& dialog) {
    std::vector<ControlRecord> controls;
    for (const DialogItemTemplate& item : dialog.Items) {
        RECT rect = DialogUnitsToPixels(item.X, item.Y, item.Cx, item.Cy);
        controls.push_back(ControlRecord{item.ClassName == nullptr ? "" : item.ClassName,
                                         item.Text == nullptr ? "" : item.Text, item.Id, rect,
                                         item.Style});
    }
    return controls;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent)
    : CDialog(FindDialogTemplate(static_cast<int>(templateId)), parent) {}

CDialog::CDialog(const DialogTemplate* dialogTemplate, CWnd* parent)
    : m_Template(dialogTemplate), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (m_Template == nullptr || m_hWnd != nullptr) return -1;
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : TopWindow();
    RECT room = WorkArea();
    CreateWindowRecord(this, m_Template->Caption, m_Template->Style, m_Template->ExStyle, room,
                       owner, ContentHeightIn(room));
    m_hWnd->Controls = ControlsOf(*m_Template);
    m_dlgCommandBar.m_hOwner = m_hWnd;
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
        SetMainWindow(m_hWnd);
    m_Ending = false;
    m_Result = -1;
    SendMessage(WM_INITDIALOG, 0, 0);
    if (!m_Ending && m_hWnd != nullptr) ShowWindow(SW_SHOW);
    MSG msg;
    while (!m_Ending && m_hWnd != nullptr) {
        // FALSE stays FALSE for every loop: the program is ending.
        if (!GetMessage(&msg, nullptr, 0, 0)) break;
        if (!TranslateDialogKey(msg)) DispatchMessage(&msg);
    }
    if (m_hWnd != nullptr) DestroyWindow();
    m_dlgCommandBar.m_hOwner = nullptr;
    return m_Result;
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::EndDialog(int result) {
    m_Ending = true;
    m_Result = result;
}

void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    case WM_CLOSE: SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0); return 0;
    case WM_SETTINGCHANGE: FillRoom(); return 0;
    case WM_KEYDOWN:
        // The arrows have no meaning of their own in a dialog: they scroll it.
        if (wParam == VK_UP || wParam == VK_DOWN) ScrollLines(m_hWnd, wParam == VK_UP ? -1 : 1);
        return CWnd::DefWindowProc(message, wParam, lParam);
    case WM_MOUSEWHEEL:
        // A notch is a line, the arrow keys' step.
        ScrollLines(m_hWnd, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// A template taller than the room scrolls; else the client is the room.
int CDialog::ContentHeightIn(RECT room) const {
    int height = DialogUnitsToPixels(0, 0, m_Template->Cx, m_Template->Cy).bottom;
    return height > room.bottom - room.top ? height : 0;
}

// After the screen turned: the room under the task bar again, above the menu
// bar when the dialog has one. Invalidated first, so that a dialog repainting
// in its WM_SIZE has nothing left to paint.
void CDialog::FillRoom() {
    RECT room = WorkArea();
    if (!m_hWnd->MenuBar.empty()) room.bottom = MenuBarArea().top;
    Invalidate(TRUE);
    PlaceWindow(m_hWnd, room, ContentHeightIn(room), FALSE);
}

bool CDialog::TranslateDialogKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.hwnd != m_hWnd) return false;
    if (msg.wParam == VK_RETURN) {
        SendMessage(WM_COMMAND, MAKEWPARAM(DefaultCommandId(), 0), 0);
        return true;
    }
    if (msg.wParam == VK_ESCAPE) {
        UiHost* host = CurrentUiHost();
        if (m_hWnd == GetMainWindow() && host != nullptr && !host->EscapeClosesMainWindow())
            return true;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return true;
    }
    return false;
}

int CDialog::DefaultCommandId() const {
    for (const ControlRecord& control : m_hWnd->Controls)
        if (control.ClassName == "BUTTON" && (control.Style & 0xF) == BS_DEFPUSHBUTTON)
            return control.Id;
    return IDOK;
}
