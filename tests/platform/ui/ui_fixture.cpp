/*
 * Runs dialogs inside the test process on scripted input and records what reaches them. A test
 * lists steps on the host and calls DoModal; each time the window layer waits for input, one step
 * runs to queue taps and keys or to read state, and an empty list ends the input. The logging
 * dialog turns the messages it handles into text entries that the test compares afterwards.
 * UseScreen has to come before the dialog runs, as it resets the window system and installs the
 * host.
 */
#include "tests/platform/ui/ui_fixture.h"

#include "platform/winbase.h"

bool StepHost::WaitForInput() {
    if (Steps.empty()) return false;
    // Taken off the list before it runs, because a step may itself open a message box, whose own
    // wait then takes the following step from inside this one.
    auto step = std::move(Steps.front());
    Steps.pop_front();
    step();
    return true;
}

void UiTest::UseScreen(int width, int height) {
    RegisterTestResources();
    ResetWindowSystem();
    SetupScreen(width, height);
    SetUiHost(&Host);
}

// These settings outlive a test, while Host is a member of the fixture and dies with it, so the
// pointer must be withdrawn here.
void UiTest::TearDown() {
    ResetWindowSystem();
    SetUiHost(nullptr);
    SetMessageBoxHandler(nullptr);
    SetMainWindow(nullptr);
}

void TapScreen(int x, int y) {
    QueueStylus(StylusAction::Down, POINT{x, y});
    QueueStylus(StylusAction::Up, POINT{x, y});
}

void TapClient(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    TapScreen(point.x, point.y);
}

void Press(UINT key, char ch) { QueueKey(key, ch); }

uint32_t ScreenPixel(int x, int y) {
    PixelView view = BitmapPixels(ComposeScreen());
    // The stride counts pixels, not bytes, and x and y must lie on the screen.
    return view.Pixels[y * view.Stride + x];
}

BEGIN_MESSAGE_MAP(CLogDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_COMMAND(CMD_COUNT, OnCount)
END_MESSAGE_MAP()

void CLogDlg::Note(const std::string& entry) {
    Log.push_back(entry);
    // Runs inside the handler, after the entry is in the log, so a hook can queue input while a
    // message is still being handled.
    if (OnEvent) OnEvent(*this, entry);
}

BOOL CLogDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_MenuBar) m_dlgCommandBar.InsertMenuBar(TEST_MENUBAR);
    Note("init");
    return TRUE;
}

void CLogDlg::OnOK() {
    Note("ok");
    if (OkEnds) CDialog::OnOK();
}
void CLogDlg::OnCancel() {
    Note("cancel");
    CDialog::OnCancel();
}

void CLogDlg::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // Black gives the pixel tests a known ground: whatever is not 0 there was drawn by a control.
    PatBlt(dc.m_hDC, 0, 0, client.right, client.bottom, BLACKNESS);
    Note("paint");
}

BOOL CLogDlg::OnEraseBkgnd(CDC* dc) {
    Note("erase");
    return CDialog::OnEraseBkgnd(dc);
}

// Bit 0x4000 says the key was already down. A plain "key 40" therefore stands for a fresh press
// with a repeat count of 1, and anything else gets a suffix and fails an exact match.
void CLogDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    Note("key " + std::to_string(key) + (flags & 0x4000 ? " repeat" : "") +
         (repeat != 1 ? " count" : ""));
}
void CLogDlg::OnChar(UINT ch, UINT, UINT) { Note(std::string("char ") + static_cast<char>(ch)); }
void CLogDlg::OnLButtonDown(UINT, CPoint p) {
    Note("down " + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CLogDlg::OnLButtonUp(UINT, CPoint p) {
    Note("up " + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CLogDlg::OnMouseMove(UINT, CPoint p) {
    Note("move " + std::to_string(p.x) + "," + std::to_string(p.y));
}
void CLogDlg::OnSize(UINT, int cx, int cy) {
    Note("size " + std::to_string(cx) + "x" + std::to_string(cy));
}
void CLogDlg::OnClose() {
    Note("close");
    CDialog::OnClose();
}
void CLogDlg::OnDestroy() {
    Note("destroy");
    CDialog::OnDestroy();
}
void CLogDlg::OnShowWindow(BOOL show, UINT status) {
    Note(show ? "show" : "hide");
    CDialog::OnShowWindow(show, status);
}
void CLogDlg::OnCount() { Note("count"); }
