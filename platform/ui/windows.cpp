// Window records, their surfaces and contexts, geometry and painting.

#include <algorithm>
#include <cstring>

#include "platform/gdi.h"
#include "platform/ui/window.h"

namespace {

// Keeps the emulated screen and a back-to-front stack of window records, each drawing into an
// off-screen bitmap of its own. Creating a record makes its surface and puts it on top of the
// stack. Messages go through SendMessage to the attached object's WindowProc, or to DefWindowProc
// when there is none. Invalidating only sets flags; UpdateWindow later has DeliverPaint send
// WM_PAINT, and EndPaint reports the changed screen area. Handlers may destroy windows, so code
// that goes on using a window after sending it a message checks IsLiveWindow again.
struct ScreenState {
    int Width = 480;
    int Height = 640;
    std::vector<HWND> Stack;
    HWND__ Desktop;
};

ScreenState& Screen() {
    static ScreenState screen;
    return screen;
}

// Uses the shorter side, so turning the screen keeps the scale: 480x640 and 640x480 both give 2,
// 240x320 gives 1.
int Scale() { return std::min(Screen().Width, Screen().Height) >= 480 ? 2 : 1; }

void ResetContext(HWND window) {
    SetTextColor(window->Dc, RGB(0, 0, 0));
    SetBkColor(window->Dc, RGB(255, 255, 255));
    SetBkMode(window->Dc, OPAQUE);
    SetTextPixelHeight(window->Dc, DialogBaseUnits().cy);
    SetTextBold(window->Dc, FALSE);
}

// A window that scrolls has a client area as tall as its whole content, less the bar's width.
// Scrolling is then just an offset into a surface that holds everything.
SIZE ClientSize(HWND window) {
    SIZE size{window->Rect.right - window->Rect.left, window->Rect.bottom - window->Rect.top};
    if (ScrollRange(window) == 0) return size;
    return SIZE{size.cx - ScrollBarWidth(), window->ContentHeight};
}

// One counter serves all windows, so two surfaces do not share a serial.
void NewSurfaceSerial(HWND window) {
    static uint64_t serial = 0;
    window->SurfaceSerial = ++serial;
}

// A colour surface of the client's size, selected into the window's own context.
void MakeSurface(HWND window) {
    SIZE client = ClientSize(window);
    // An empty client area still gets a surface of one pixel.
    HBITMAP surface =
        CreateBitmap(std::max<LONG>(1, client.cx), std::max<LONG>(1, client.cy), 1, 32, nullptr);
    if (window->Dc == nullptr) window->Dc = CreateCompatibleDC(nullptr);
    // The new bitmap goes in before the old one is deleted, because GDI does not delete a bitmap
    // that is still selected into a context.
    HGDIOBJ replaced = SelectObject(window->Dc, surface);
    NewSurfaceSerial(window);
    // A drawing put off for the old surface is dropped, not run on the new one.
    window->Pending = nullptr;
    // Only the first call gets back the bitmap the context was born with; it is kept so that
    // FreeSurface can put it back.
    if (window->Surface != nullptr)
        DeleteObject(window->Surface);
    else
        window->FirstBitmap = replaced;
    window->Surface = surface;
}

void FreeSurface(HWND window) {
    window->Pending = nullptr;
    if (window->Dc == nullptr) return;
    // Putting the first bitmap back releases the surface, which can then be deleted.
    SelectObject(window->Dc, window->FirstBitmap);
    DeleteDC(window->Dc);
    DeleteObject(window->Surface);
    window->Dc = nullptr;
    window->Surface = nullptr;
}

void RemoveRecord(HWND window) {
    auto& stack = Screen().Stack;
    // The record leaves the stack before it is freed, so IsLiveWindow already denies it. The
    // handle dangles once this returns.
    stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
    FreeSurface(window);
    delete window;
    MarkScreenChanged();
}

}  // namespace

void SetupScreen(int width, int height) {
    Screen().Width = width;
    Screen().Height = height;
    Screen().Desktop.Rect = RECT{0, 0, width, height};
    SetScreenMetrics(width, height);
}

void RotateScreen() {
    SetupScreen(Screen().Height, Screen().Width);
    // Windows first take their new places, then each paints once: the host is
    // shown the turned screen whole, never a window still in the old shape.
    HoldPresents(true);
    // A copy, since handlers may create or destroy windows and so change the stack. Windows that
    // die on the way are skipped by the checks in SendMessage and UpdateWindow.
    std::vector<HWND> windows = Screen().Stack;
    for (HWND window : windows) SendMessage(window, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
    for (HWND window : windows) UpdateWindow(window);
    HoldPresents(false);
    PresentScreen();
}

int ScreenWidth() { return Screen().Width; }
int ScreenHeight() { return Screen().Height; }
int ScreenScale() { return Scale(); }
int ShellBarHeight() { return 26 * Scale(); }
RECT ScreenRect() { return RECT{0, 0, Screen().Width, Screen().Height}; }
// Only the top bar is taken off. At 480x640 this is rows 52 to 640, and the menu bar's rows 588 to
// 640 lie inside it.
RECT WorkArea() { return RECT{0, ShellBarHeight(), Screen().Width, Screen().Height}; }
RECT MenuBarArea() {
    return RECT{0, Screen().Height - ShellBarHeight(), Screen().Width, Screen().Height};
}

SIZE DialogBaseUnits() { return SIZE{7 * Scale(), 13 * Scale()}; }

RECT DialogUnitsToPixels(int x, int y, int cx, int cy) {
    SIZE base = DialogBaseUnits();
    // Rounded up, so that a control never reaches into the pixel row above it.
    auto across = [&](int units) { return (units * base.cx + 3) / 4; };
    auto down = [&](int units) { return (units * base.cy + 7) / 8; };
    // The far edges are converted from x + cx and y + cy, not from a rounded size, so neighbours
    // meet exactly. At scale 1, x 3 and cx 5 give 6 to 14, and a control starting at unit 8 also
    // starts at 14.
    return RECT{across(x), down(y), across(x + cx), down(y + cy)};
}

HWND CreateWindowRecord(CWnd* object, const char* caption, DWORD style, DWORD exStyle, RECT rect,
                        HWND owner, int contentHeight) {
    auto* window = new HWND__;
    window->Object = object;
    window->Owner = owner;
    window->Rect = rect;
    window->ContentHeight = contentHeight;
    window->Caption = caption == nullptr ? "" : caption;
    // Visibility is kept in Visible and changed by ShowWindow, so the style bit is stripped.
    window->Style = style & ~WS_VISIBLE;
    window->ExStyle = exStyle;
    // Needs Rect and ContentHeight, which decide the surface's size, to be set already.
    MakeSurface(window);
    Screen().Stack.push_back(window);
    if (object != nullptr) object->m_hWnd = window;
    return window;
}

// This is the live list, not a copy: creating or destroying a window while walking it invalidates
// iterators.
const std::vector<HWND>& WindowStack() { return Screen().Stack; }

HWND TopWindow() { return Screen().Stack.empty() ? nullptr : Screen().Stack.back(); }

bool IsLiveWindow(HWND window) {
    if (window == &Screen().Desktop) return true;
    const auto& stack = Screen().Stack;
    // Compares addresses without following the pointer, so the handle of a destroyed window may be
    // passed in.
    return window != nullptr && std::find(stack.begin(), stack.end(), window) != stack.end();
}

void ResetWindowSystem() {
    while (!Screen().Stack.empty()) {
        HWND window = Screen().Stack.back();
        // No WM_DESTROY is sent here; the object merely loses its handle, so that it does not
        // point at a deleted record.
        if (window->Object != nullptr) window->Object->m_hWnd = nullptr;
        RemoveRecord(window);
    }
    CloseMenuPopup();
    ForgetQueuedMessages();
}

void DeliverPaint(HWND window) {
    SendMessage(window, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window.
    if (!IsLiveWindow(window)) return;
    // Cleared even if the handler never called BeginPaint; otherwise the window would go on asking
    // for paint.
    window->NeedsPaint = false;
    PaintControls(window);
    PresentScreen();
}

// Replaces a drawing still waiting, without running it.
void SetPendingPaint(HWND window, PendingPaint draw) { window->Pending = draw; }

// Meant for use between BeginPaint, which sets the damage to the whole client area, and EndPaint,
// which reports it. It can only shrink the area.
void LimitPaintDamage(HWND window, const RECT& client) {
    IntersectRect(&window->PaintDamage, &window->PaintDamage, &client);
}

void DrawPendingPaint(HWND window) {
    PendingPaint draw = window->Pending;
    // Cleared before the call, so a drawing that itself calls GetDC does not run again.
    window->Pending = nullptr;
    if (draw != nullptr) draw(window);
}

bool PaintsOnDemand() { return CurrentUiHost() != nullptr && CurrentUiHost()->PaintsOnDemand(); }

// ---- the calls of winuser.h ----------------------------------------------

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) return 0;
    if (window->Object != nullptr) return window->Object->WindowProc(message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) return 0;
    switch (message) {
    // Even with nothing to draw, the pair is needed: BeginPaint clears the paint flags and has the
    // background erased.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(window->Background);
        HDC dc = reinterpret_cast<HDC>(wParam);
        HGDIOBJ old = SelectObject(dc, brush);
        PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
        // The brush must be out of the context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(brush);
        return TRUE;
    }
    case WM_SETICON: {
        // Any wParam other than ICON_BIG means the small icon. The previous icon is handed back,
        // not freed.
        HICON& slot = wParam == ICON_BIG ? window->IconBig : window->IconSmall;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_CLOSE: DestroyWindow(window); return 0;
    default: return 0;
    }
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
    if (!IsLiveWindow(window)) return FALSE;
    window->NeedsPaint = true;
    // A request to erase sticks until validation: a later call with erase FALSE does not cancel
    // it. The rectangle is ignored, so the whole window is marked.
    window->NeedsErase = window->NeedsErase || erase;
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*) {
    if (!IsLiveWindow(window)) return FALSE;
    window->NeedsPaint = false;
    window->NeedsErase = false;
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    if (!IsLiveWindow(window)) return FALSE;
    // A hidden window keeps its flag and is not painted.
    if (window->Visible && window->NeedsPaint) DeliverPaint(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!IsLiveWindow(window) || window->Dc == nullptr) return nullptr;
    ResetContext(window);
    std::memset(paint, 0, sizeof *paint);
    paint->hdc = window->Dc;
    GetClientRect(window, &paint->rcPaint);
    window->PaintDamage = paint->rcPaint;
    // Read first, because ValidateRect clears the flag.
    bool erase = window->NeedsErase;
    ValidateRect(window, nullptr);
    // fErase ends up TRUE when the handler returned 0, which leaves the erasing to the caller.
    if (erase)
        paint->fErase =
            !SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(window->Dc), 0);
    return window->Dc;
}

// The screen sees what the paint changed, where the window shows it.
BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
    if (!IsLiveWindow(window)) return FALSE;
    POINT from{window->PaintDamage.left, window->PaintDamage.top};
    POINT to{window->PaintDamage.right, window->PaintDamage.bottom};
    ClientToScreen(window, &from);
    ClientToScreen(window, &to);
    RECT changed{from.x, from.y, to.x, to.y};
    // Cuts off what is scrolled out of view. With Rect rows 52 to 640, ScrollY 100 and damage rows
    // 0 to 900, the screen rows are -48 to 852, clipped to 52 to 640.
    IntersectRect(&changed, &changed, &window->Rect);
    MarkScreenChanged(changed);
    return TRUE;
}

HDC GetDC(HWND window) {
    if (window == nullptr) window = GetDesktopWindow();
    if (!IsLiveWindow(window)) return nullptr;
    if (window->Dc == nullptr) return CreateCompatibleDC(nullptr);  // the desktop's
    // The waiting drawing goes onto the surface first, so the caller draws over it and not the
    // other way round.
    DrawPendingPaint(window);
    NewSurfaceSerial(window);  // what is drawn through it, the window's paint cannot know
    ResetContext(window);
    return window->Dc;
}

int ReleaseDC(HWND window, HDC dc) {
    if (window == nullptr) window = GetDesktopWindow();
    if (!IsLiveWindow(window) || dc == nullptr) return 0;
    // A context other than the window's own was made by GetDC for this one use, so it is deleted
    // here.
    if (dc != window->Dc) return DeleteDC(dc);
    // What was drawn is not known, so the whole screen counts as changed.
    MarkScreenChanged();
    return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window)) return FALSE;
    SIZE client = ClientSize(window);
    *rect = RECT{0, 0, client.cx, client.cy};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window)) return FALSE;
    *rect = window->Rect;
    return TRUE;
}

BOOL PlaceWindow(HWND window, RECT rect, int contentHeight, BOOL repaint) {
    if (!IsLiveWindow(window) || window == GetDesktopWindow() || rect.right < rect.left ||
        rect.bottom < rect.top)
        return FALSE;
    SIZE old = ClientSize(window);
    window->Rect = rect;
    window->ContentHeight = contentHeight;
    // Done once the new size is stored: if the range shrinks to 100, a ScrollY of 250 becomes 100.
    window->ScrollY = std::clamp(window->ScrollY, 0, ScrollRange(window));
    SIZE client = ClientSize(window);
    // A plain move keeps the surface and its pixels, and sends no WM_SIZE.
    if (client.cx != old.cx || client.cy != old.cy) {
        MakeSurface(window);
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    }
    // The WM_SIZE handler may have destroyed the window.
    if (repaint && IsLiveWindow(window)) InvalidateRect(window, nullptr, TRUE);
    MarkScreenChanged();
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    if (!IsLiveWindow(window) || width < 0 || height < 0) return FALSE;
    return PlaceWindow(window, RECT{x, y, x + width, y + height}, window->ContentHeight, repaint);
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!IsLiveWindow(window)) return FALSE;
    point->x += window->Rect.left;
    // With the window's top at 52 and ScrollY 30, client row 10 is screen row 32.
    point->y += window->Rect.top - window->ScrollY;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!IsLiveWindow(window)) return FALSE;
    point->x -= window->Rect.left;
    point->y -= window->Rect.top - window->ScrollY;
    return TRUE;
}

namespace {

// Windows below one that is hidden get what it covered repainted, as a window
// system without saved pixels does: the game composes a fresh frame then, so a
// state changed while a box was up (a selection ended by a warning) shows.
void InvalidateUncovered(HWND gone) {
    const RECT& r = gone->Rect;
    for (HWND window : Screen().Stack) {
        // The stack runs from bottom to top, so the windows from here on were not covered by this
        // one.
        if (window == gone) return;
        const RECT& w = window->Rect;
        bool overlaps =
            w.left < r.right && r.left < w.right && w.top < r.bottom && r.top < w.bottom;
        if (window->Visible && overlaps) InvalidateRect(window, nullptr, TRUE);
    }
}

}  // namespace

BOOL ShowWindow(HWND window, int command) {
    if (!IsLiveWindow(window) || window == GetDesktopWindow()) return FALSE;
    bool show = command != SW_HIDE;
    BOOL wasVisible = window->Visible;
    // No message and no repaint when nothing changes.
    if (show == static_cast<bool>(wasVisible)) return wasVisible;
    // Sent while Visible still holds the old state; the handler may destroy the window.
    SendMessage(window, WM_SHOWWINDOW, show, 0);
    if (!IsLiveWindow(window)) return wasVisible;
    window->Visible = show;
    if (show)
        InvalidateRect(window, nullptr, TRUE);
    else
        InvalidateUncovered(window);
    MarkScreenChanged();
    return wasVisible;
}

BOOL IsWindow(HWND window) { return IsLiveWindow(window); }

BOOL DestroyWindow(HWND window) {
    if (!IsLiveWindow(window) || window == GetDesktopWindow()) return FALSE;
    // Hiding comes while the record is still in the stack, since InvalidateUncovered needs its
    // place there to find the windows below.
    if (window->Visible) ShowWindow(window, SW_HIDE);
    SendMessage(window, WM_DESTROY, 0, 0);
    // A handler has already destroyed the window, so the record must not be touched or freed
    // again.
    if (!IsLiveWindow(window)) return TRUE;
    if (GetMainWindow() == window) SetMainWindow(nullptr);
    if (window->Object != nullptr) window->Object->m_hWnd = nullptr;
    RemoveRecord(window);
    return TRUE;
}

HWND GetDesktopWindow() {
    HWND desktop = &Screen().Desktop;
    // Refreshed on each call, so the rectangle follows the current screen size.
    desktop->Rect = ScreenRect();
    desktop->Visible = true;
    return desktop;
}
