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

struct HWND__ {
    CWnd* Object = nullptr;
    HWND Owner = nullptr;
    RECT Rect{};  // on the screen; the whole window is client area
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
    HICON IconBig = nullptr;
    HICON IconSmall = nullptr;
    std::vector<ControlRecord> Controls;
    std::vector<MenuBarButton> MenuBar;
};

// The emulated screen, portrait or landscape. The shell bars are 52 pixels
// high on the 480-wide portrait screen and 26 on the others; text and dialog
// units are twice as large on screens whose short side is 480 or more.
void SetupScreen(int width, int height);
int ScreenWidth();
int ScreenHeight();
int ScreenScale();    // 1, or 2 on the 480 x 640 class
int ShellBarScale();  // 1, or 2 on the 480-wide portrait screen
int ShellBarHeight();
RECT ScreenRect();
RECT WorkArea();     // under the task bar
RECT MenuBarArea();  // the strip at the foot
// Dialog font base units: pixels per 4 horizontal and per 8 vertical units.
SIZE DialogBaseUnits();
RECT DialogUnitsToPixels(int x, int y, int cx, int cy);

// Window records, bottom to top.
HWND CreateWindowRecord(CWnd* object, const char* caption, DWORD style, DWORD exStyle, RECT rect,
                        HWND owner);
const std::vector<HWND>& WindowStack();
HWND TopWindow();  // the window that has the input, null when none
bool IsLiveWindow(HWND window);
void DeliverPaint(HWND window);  // WM_PAINT now, then the controls, then the host
void PaintControls(HWND window);
void MarkScreenChanged();  // the host sees it when the queue next runs dry
void PresentScreen();      // the host sees it now
// The frames the program has composed for its window since it started, which
// it counts where it paints; a host names a frame by this number.
void CountFrame();
int64_t FramesComposed();

// What a host provides.
class UiHost {
public:
    virtual ~UiHost() = default;
    // Blocks until input or a close request has been queued (true), or the
    // input has ended for good (false).
    virtual bool WaitForInput() = 0;
    // The screen's picture changed: a frame reached a window or the shell
    // moved. Called for every painted frame.
    virtual void ScreenChanged() {}
    // Opens an http or https address; ShellExecuteEx has checked it.
    virtual bool OpenAddress(const char* address) = 0;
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
// The host's key for the Menu button: opens the top window's popup when its
// turn in the input comes, after whatever was queued before it.
void QueueMenuKey();
// Closes the program through its normal path: modal boxes in front are
// answered with their default, then the main window gets WM_CLOSE.
void RequestClose();

// The whole emulated screen as the player sees it now (owned by the layer).
HBITMAP ComposeScreen();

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
