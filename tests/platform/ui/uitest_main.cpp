// zolt-uitest: a small dialog program of the tests' own, run by the hosts
// exactly as the game is, under a name of its own. The dump command shows
// what its handlers saw (see UiTestState) and the frames it painted.

#include <iostream>
#include <memory>
#include <string>

#include <sstream>

#include "platform/afxwin.h"
#include "platform/host/zolt_main.h"
#include "platform/imgdecmp.h"
#include "platform/ui/painter.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/test_resources.h"

namespace {

// Empty means that no screen shots are written.
std::string ShotFile;

// One global shared by the dialog's handlers, which write it, and StateLine, which is a plain
// function and has no dialog to ask. The About dialog does not touch it, so taps there are not
// counted.
struct UiTestState {
    int Taps = 0;
    POINT Press{0, 0};  // the last press
    POINT Lift{0, 0};   // the last lift
    int DragX = 0;      // the last move's x
    bool Pressed = false;
    UINT Key = 0;   // the last key down
    UINT Char = 0;  // the last character
    int Oks = 0;    // OK commands
    int Count = 0;  // Count commands
    bool AskedYes = false;
} State;

// Builds the state as one line of JSON. The bools are streamed without boolalpha and so appear as
// 0 or 1, and characters appear as their codes: after an 's' the line has "char":115.
std::string StateLine() {
    std::ostringstream line;
    line << "{\"event\":\"state\",\"taps\":" << State.Taps << ",\"press\":[" << State.Press.x << ","
         << State.Press.y << "],\"lift\":[" << State.Lift.x << "," << State.Lift.y
         << "],\"drag\":" << State.DragX << ",\"pressed\":" << State.Pressed
         << ",\"key\":" << State.Key << ",\"char\":" << State.Char << ",\"oks\":" << State.Oks
         << ",\"count\":" << State.Count << ",\"asked_yes\":" << State.AskedYes
         << ",\"frames\":" << FramesComposed() << "}";
    return line.str();
}

void OpenLink() {
    SHELLEXECUTEINFO info{};
    // Has to be a size that ShellExecuteEx accepts; the shell tests expect 60 to pass and 0 to
    // fail.
    info.cbSize = 60;
    info.lpVerb = "open";
    info.lpFile = "https://example.com/zolt";
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteEx(&info);
}

class CAboutTestDlg : public CDialog {
public:
    CAboutTestDlg() : CDialog(AboutLikeTemplate(), nullptr) {}

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAboutTestDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CAboutTestDlg::OnPaint() {
    CPaintDC dc(this);
    Painter(m_hWnd->Surface, dc.m_hDC).Fill(RECT{0, 54, 240, 125}, RGB(0, 90, 200));
    // The same band, y 190 up to but not including 210, is tested in OnLButtonDown, so the two
    // must be changed together.
    RECT link{0, 190, 240, 210};
    SetTextColor(dc.m_hDC, RGB(0, 30, 255));
    DrawText(dc.m_hDC, "example.com", -1, &link, DT_CENTER | DT_SINGLELINE);
}

void CAboutTestDlg::OnLButtonDown(UINT flags, CPoint point) {
    // The whole width of the band answers, not just the centred text.
    if (point.y >= 190 && point.y < 210) OpenLink();
    CDialog::OnLButtonDown(flags, point);
}

class CUiTestDlg : public CDialog {
public:
    CUiTestDlg() : CDialog(GameLikeTemplate(), nullptr) {}
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnCount();
    afx_msg void OnNote();
    afx_msg void OnAsk();
    afx_msg void OnAbout();
    afx_msg void OnSleep();
    afx_msg void OnLink();
    DECLARE_MESSAGE_MAP()

private:
    // Invalidate only marks the window; UpdateWindow then paints at once, so the new state is on
    // the screen before the handler goes on. Callers change State first for that reason.
    void Redraw() {
        Invalidate(FALSE);
        UpdateWindow();
    }
};

BEGIN_MESSAGE_MAP(CUiTestDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_COMMAND(CMD_COUNT, OnCount)
    ON_COMMAND(CMD_NOTE, OnNote)
    ON_COMMAND(CMD_ASK, OnAsk)
    ON_COMMAND(CMD_ABOUT, OnAbout)
    ON_COMMAND(CMD_SLEEP, OnSleep)
    ON_COMMAND(CMD_LINK, OnLink)
END_MESSAGE_MAP()

BOOL CUiTestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow(GetDesktopWindow());
    m_dlgCommandBar.Reset();
    m_dlgCommandBar.InsertMenuBar(TEST_MENUBAR);
    return TRUE;
}

// Leaves out the base class call, which would end the dialog, so OK can be counted any number of
// times.
void CUiTestDlg::OnOK() {
    ++State.Oks;
    Redraw();
}

// The background's shade follows the Count command; a square marks the last press.
void CUiTestDlg::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    Painter painter(m_hWnd->Surface, dc.m_hDC);
    static constexpr COLORREF SHADES[] = {RGB(250, 240, 200), RGB(200, 240, 250),
                                          RGB(220, 250, 200)};
    // The shades repeat every three counts: a Count of 4 gives 4 % 3 = 1, the second shade.
    painter.Fill(client, SHADES[State.Count % 3]);
    // A square of 16 pixels around the press. Before the first press it is centred on the client's
    // origin, so only its lower right quarter lies within the client.
    painter.Fill(RECT{State.Press.x - 8, State.Press.y - 8, State.Press.x + 8, State.Press.y + 8},
                 RGB(200, 0, 0));
    std::string text = "taps " + std::to_string(State.Taps) + "  key " + std::to_string(State.Char);
    RECT line{4, 4, client.right - 4, 40};
    DrawText(dc.m_hDC, text.c_str(), -1, &line, DT_SINGLELINE);
    CountFrame();
}

// OnPaint fills the whole client itself, so erasing first would only be painted over.
BOOL CUiTestDlg::OnEraseBkgnd(CDC*) { return FALSE; }

void CUiTestDlg::OnLButtonDown(UINT flags, CPoint point) {
    ++State.Taps;
    State.Press = point;
    State.Pressed = true;
    Redraw();
    CDialog::OnLButtonDown(flags, point);
}

// No redraw here, nor for moves and key downs: OnPaint shows nothing that these change.
void CUiTestDlg::OnLButtonUp(UINT flags, CPoint point) {
    State.Pressed = false;
    State.Lift = point;
    CDialog::OnLButtonUp(flags, point);
}

void CUiTestDlg::OnMouseMove(UINT flags, CPoint point) {
    State.DragX = point.x;
    CDialog::OnMouseMove(flags, point);
}

void CUiTestDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    State.Key = key;
    CDialog::OnKeyDown(key, repeat, flags);
}

void CUiTestDlg::OnChar(UINT ch, UINT repeat, UINT flags) {
    State.Char = ch;
    Redraw();
    // Comes after Redraw, so the picture already shows this character. It takes the whole composed
    // screen, not just the dialog, and each further 's' writes to the same file name. Only the
    // lower-case character counts.
    if (ch == 's' && !ShotFile.empty()) WritePng(ShotFile.c_str(), BitmapPixels(ComposeScreen()));
    CDialog::OnChar(ch, repeat, flags);
}

// The base class handles the new size first; the redraw then fills the client as it is after the
// turn or resize.
void CUiTestDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    Redraw();
}

void CUiTestDlg::OnDestroy() {
    CDialog::OnDestroy();
    std::cerr << "uitest: destroyed\n";
}

void CUiTestDlg::OnCount() {
    ++State.Count;
    Redraw();
}

void CUiTestDlg::OnNote() { MessageBox(m_hWnd, "A note.", "Zolt", MB_OK); }

void CUiTestDlg::OnAsk() {
    // MessageBox returns only once it is answered, so the state keeps the earlier answer until
    // then, and a No clears an earlier Yes.
    State.AskedYes = MessageBox(m_hWnd, "Restart level?", "Zolt", MB_YESNO | MB_ICONERROR) == IDYES;
}

void CUiTestDlg::OnAbout() {
    CAboutTestDlg about;
    about.DoModal();
}

void CUiTestDlg::OnSleep() { Sleep(25); }

void CUiTestDlg::OnLink() { OpenLink(); }

class CUiTestApp : public CWinApp {
public:
    // The whole program runs inside DoModal. Returning FALSE afterwards tells the framework not to
    // start a message loop of its own, as the only window has gone by then.
    BOOL InitInstance() override {
        auto dialog = std::make_unique<CUiTestDlg>();
        m_pMainWnd = dialog.get();
        dialog->DoModal();
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUiTestApp, CWinApp)
END_MESSAGE_MAP()

CUiTestApp theApp;

// An empty value is stored too but reported as false, and OnChar then writes nothing.
bool SetShotFile(const char* value) {
    ShotFile = value;
    return !ShotFile.empty();
}

}  // namespace

// Everything is set up before ZoltMain takes over: the templates before a dialog is run, and the
// state source and the extra option before the arguments are handed on.
int main(int argc, char** argv) {
    RegisterTestResources();
    SetProgramInfo({"zolt-uitest", "UI test", "0.1", "A dialog program the tests drive."});
    SetStateLineSource(StateLine);
    AddProgramOption("--shot-file", "FILE", "write the screen to FILE on the key S", SetShotFile);
    return ZoltMain(argc, argv);
}
