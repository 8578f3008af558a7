#pragma once
// The window layer's own records and the calls its hosts and tests use:
// the emulated screen, input injection, the host's hooks and the screen's
// composed picture.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/afxwin.h"

// A menu-bar button and the popup it opens.
struct MenuBarButton {
    std::string Label;
    int CommandId;
    std::vector<MenuItemTemplate> Items;  // Id 0: separator
};

// A control of a dialog, drawn and hit-tested by the dialog's window.
struct ControlRecord {
    std::string ClassName;
    std::string Text;
    int Id;
    RECT Rect;  // client pixels of the dialog
    DWORD Style;
    bool Pressed = false;
};

// Puts the pixels of a window's last paint on its surface (see SetPendingPaint).
using PendingPaint = void (*)(HWND window);

struct HWND__ {
    CWnd* Object = nullptr;
    HWND Owner = nullptr;
    // On the screen. The whole window is client area, unless the window
    // scrolls: then its client is ContentHeight rows tall, shown from row
    // ScrollY on, and the scroll bar takes the right edge.
    RECT Rect{};
    int ContentHeight = 0;  // 0: the window does not scroll
    int ScrollY = 0;
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    bool Visible = false;
    bool NeedsPaint = false;
    bool NeedsErase = false;
    bool DoneButtonHidden = false;
    bool IsMessageBox = false;
    COLORREF Background = RGB(255, 255, 255);
    HDC Dc = nullptr;  // the window's own context, on Surface
    HBITMAP Surface = nullptr;
    HGDIOBJ FirstBitmap = nullptr;
    PendingPaint Pending = nullptr;  // pixels its last paint still owes the surface
    // A new one with each new surface and each context handed out (GetDC):
    // while it stays, the surface holds what the window's paints drew.
    uint64_t SurfaceSerial = 0;
    RECT PaintDamage{};  // what the paint under way changes, in client pixels
    HICON IconBig = nullptr;
    HICON IconSmall = nullptr;
    std::vector<ControlRecord> Controls;
    std::vector<MenuBarButton> MenuBar;
};

// The emulated screen, portrait or landscape. On screens whose short side is
// 480 or more the shell bars, text and dialog units are twice as large: the
// bars are 52 pixels high there and 26 on the others.
void SetupScreen(int width, int height);
int ScreenWidth();
int ScreenHeight();
int ScreenScale();  // 1, or 2 on the 480 x 640 class in either orientation
int ShellBarHeight();
RECT ScreenRect();
RECT WorkArea();     // under the task bar
RECT MenuBarArea();  // the strip at the foot
// Turns the screen between portrait and landscape at once: width and height
// swap, every window gets WM_SETTINGCHANGE (dialogs fill their room again and
// get WM_SIZE, message boxes lay themselves out again), and the turned screen
// is painted and shown once, whole. Hosts queue it with QueueRotate.
void RotateScreen();
// Dialog font base units: pixels per 4 horizontal and per 8 vertical units.
SIZE DialogBaseUnits();
RECT DialogUnitsToPixels(int x, int y, int cx, int cy);

// Window records, bottom to top. contentHeight: see HWND__.
HWND CreateWindowRecord(CWnd* object, const char* caption, DWORD style, DWORD exStyle, RECT rect,
                        HWND owner, int contentHeight = 0);
// Moves the window to rect (screen) with a client contentHeight rows tall (0:
// the window's own height); the surface is made anew and WM_SIZE sent when the
// client's size changes. MoveWindow is this with the window's content height.
BOOL PlaceWindow(HWND window, RECT rect, int contentHeight, BOOL repaint);
const std::vector<HWND>& WindowStack();
HWND TopWindow();  // the window that has the input, null when none
bool IsLiveWindow(HWND window);
void DeliverPaint(HWND window);  // WM_PAINT now, then the controls, then the host
// Where the host paints on demand, a window's paint may leave its pixels for
// later: draw then puts them on the surface before anything reads or draws on
// it (the composed screen, a context handed out, the controls). The window's
// next paint replaces it, so it must draw over all that draw would have; a new
// surface drops it. Null: nothing pending.
void SetPendingPaint(HWND window, PendingPaint draw);
void DrawPendingPaint(HWND window);
bool PaintsOnDemand();
void PaintControls(HWND window);
void MarkScreenChanged();  // the host sees it when the queue next runs dry
// The same for a part of the screen only, in screen pixels: what ComposeScreen
// composes anew.
void MarkScreenChanged(const RECT& part);
// What the paint under way changes on the window's surface, in client pixels,
// where the window knows it better than the whole client (the default).
void LimitPaintDamage(HWND window, const RECT& client);
void PresentScreen();  // the host sees it now, unless presents are held
// While held, PresentScreen only marks the screen changed.
void HoldPresents(bool hold);
// The frames the program has composed for its window since it started, which
// it counts where it paints; a host names a frame by this number.
void CountFrame();
int64_t FramesComposed();

// What the program says in words of what its screen shows and of what just
// happened there, for a player who does not see the screen (a screen
// reader): hosts that can pass it on do.
enum class Narration {
    Status,  // where the play stands (the level, the blocks left); on each change
    Focus,   // where the focus went
    Result,  // what the last move did
    Board,   // the whole board, row by row, when the player asks
    Dialog,  // the text of a dialog that opened (the About box)
};
void Narrate(Narration kind, const std::string& text);

// The screen rectangle the program's play takes (its board and tools), which
// a host may show enlarged on its own; empty while there is none (a title).
void SetPlayArea(RECT screenRect);
RECT PlayArea();

// How a host's player asked for the screen to be drawn, beyond the device's
// own look: opt-in settings, all off by default. Setting it redraws the main
// window.
struct Presentation {
    bool DarkBoard = false;  // the board's empty cells in dark tones
};
void SetPresentation(const Presentation& shown);
const Presentation& CurrentPresentation();

// What the program shows of itself outside the screen, where a host has
// room for it: Line for a window's title bar or a status line, Page a JSON
// object for the page around the screen. Hosts hear of each change once.
struct ProgramStatus {
    std::string Line;
    std::string Page;
    bool operator==(const ProgramStatus&) const = default;
};
void SetProgramStatus(const ProgramStatus& status);

// The level (from 0) a host asks the program to start on instead of the
// highest reached, or -1: the page's level in play before a reload. The
// program starts there only if it is a level reached already.
void AskStartLevel(int level);
int StartLevelAsked();

// What a host provides.
class UiHost {
public:
    virtual ~UiHost() = default;
    // Blocks until input or a close request has been queued (true), or the
    // input has ended for good (false).
    virtual bool WaitForInput() = 0;
    // Queues the input that has arrived, without waiting for more: between
    // pieces of the program's idle work (WM_KICKIDLE).
    virtual void TakeInput() {}
    // The screen's picture changed: a frame reached a window or the shell
    // moved. Called for every painted frame.
    virtual void ScreenChanged() {}
    // Opens an http or https address; ShellExecuteEx has checked it.
    virtual bool OpenAddress(const char* address) = 0;
    // The program's words for a listener (see Narrate); a host without one
    // ignores them.
    virtual void OnNarration(Narration, const std::string&) {}
    // Whether Escape on the main window closes it, as on the device; a host
    // whose players expect Escape only to close what is open says no.
    virtual bool EscapeClosesMainWindow() const { return true; }
    // Whether the host looks at the screen only now and then (ComposeScreen),
    // so that painted pixels may wait until it does (SetPendingPaint).
    virtual bool PaintsOnDemand() const { return false; }
    // What the program says of itself outside the screen changed.
    virtual void StatusChanged(const ProgramStatus&) {}
};
void SetUiHost(UiHost* host);
// An http or https address with no spaces or control characters.
bool IsWebAddress(const char* address);
UiHost* CurrentUiHost();

// Input as it arrives from the host, in screen pixels; it is routed to a
// window when the message loop takes it.
enum class StylusAction { Down, Move, Up };
void QueueStylus(StylusAction action, POINT screenPoint);
// A key press; ch, when not 0, follows as WM_CHAR.
void QueueKey(UINT virtualKey, char ch, bool repeat = false);
// The mouse wheel or a touchpad's scrolling, with the pointer at screenPoint:
// lines of dialog text, down when positive (a notch of a wheel is a line).
// The window that has the input gets WM_MOUSEWHEEL; a dialog that scrolls
// scrolls by those lines, as by the arrow keys.
void QueueWheel(POINT screenPoint, int lines);
// The device turned: RotateScreen when its turn in the input comes, so a
// handler that is running (a move's animation) ends in the shape it began in.
void QueueRotate();
// The host's key for the Menu button: opens the top window's popup when its
// turn in the input comes, after whatever was queued before it.
void QueueMenuKey();
// Closes the program through its normal path: modal boxes in front are
// answered with their default, then the main window gets WM_CLOSE.
void RequestClose();
// A command for the main window from outside the screen (the page around
// it): WM_COMMAND with id when its turn in the input comes, unless a modal
// window has the input then.
void QueueCommand(UINT id);

// The whole emulated screen as the player sees it now (owned by the layer);
// only what changed since it was last composed is composed anew.
HBITMAP ComposeScreen();
// The part of the screen ComposeScreen changed since this was last asked
// (empty when none), for a host that shows only what changed.
RECT TakeScreenChanges();
// The part marked changed since the last composition; the layer's own.
RECT TakeScreenDamage();

// Destroys every window and forgets queued messages and input (for tests
// and the end of a run).
void ResetWindowSystem();
void ForgetQueuedMessages();

// The message box drawn in the emulated screen, with its own message loop;
// hosts with a screen install it with SetMessageBoxHandler.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style);

// Shell parts of the screen, used by routing.
// Whether the shell takes this stylus event (task bar, menu bar, popup).
bool ShellStylus(StylusAction action, POINT screenPoint);
bool ShellKey(UINT virtualKey);
bool MenuPopupOpen();
void CloseMenuPopup();
// Opens the popup of the top window's menu bar (for tests and keys).
bool OpenMenuPopup();

// The vertical scroll bar of a window taller than its place on the screen.
int ScrollRange(HWND window);  // rows the client can scroll by; 0 when it fits
int ScrollBarWidth();
RECT ScrollBarRect(HWND window);  // on the screen; empty when the window does not scroll
// Scrolls to client row y at the window's top, kept within 0 .. ScrollRange.
void ScrollWindowTo(HWND window, int y);
void ScrollLines(HWND window, int lines);  // a line is a line of dialog text
// Whether the scroll bar takes this stylus event: a press on the top window's
// bar and the rest of its gesture.
bool ScrollBarStylus(StylusAction action, POINT screenPoint);
class Painter;
void DrawScrollBar(Painter& painter, HWND window);
