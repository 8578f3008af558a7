// The message queue: posted messages, host input routed to the window that
// has the input, paint for windows that need it, and the close request.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "platform/ui/window.h"

namespace {

enum class InputKind { Stylus, Key, Wheel, MenuKey, Rotate, Command };

struct InputEvent {
    InputKind Kind;
    StylusAction Action = StylusAction::Down;
    POINT Point{0, 0};
    UINT Key = 0;
    char Char = 0;
    bool Repeat = false;
    int Lines = 0;  // the wheel's, down when positive
};

struct QueueState {
    std::deque<MSG> Posted;
    std::deque<InputEvent> Input;
    UiHost* Host = nullptr;
    bool QuitPosted = false;  // stays set, so that every loop, nested ones too, ends
    int QuitCode = 0;
    bool CloseRequested = false;
    HWND LastCloseTarget = nullptr;
    bool ScreenChanged = false;
    RECT Damage{};  // the part of the screen changed since it was composed
    int64_t FramesComposed = 0;
    bool PresentsHeld = false;
    HWND Capture = nullptr;
    HWND HeldLift = nullptr;  // the window whose gesture ended under a modal box
    POINT HeldLiftPoint{};
    HWND PressedOwner = nullptr;
    int PressedControl = -1;
    RECT PlayArea{};
    Presentation Shown;
    ProgramStatus Status;
    LPARAM IdleCount = 0;
    int StartLevel = -1;
};

QueueState& Queue() {
    static QueueState queue;
    return queue;
}

POINT ToClient(HWND window, POINT screen) {
    ScreenToClient(window, &screen);
    return screen;
}

int ControlAt(HWND window, POINT client) {
    for (size_t i = 0; i < window->Controls.size(); ++i) {
        const ControlRecord& control = window->Controls[i];
        if (control.ClassName == "BUTTON" && PtInRect(&control.Rect, client))
            return static_cast<int>(i);
    }
    return -1;
}

void SetPressed(bool pressed) {
    ControlRecord& control = Queue().PressedOwner->Controls[Queue().PressedControl];
    if (control.Pressed == pressed) return;
    control.Pressed = pressed;
    PaintControls(Queue().PressedOwner);
    MarkScreenChanged();
}

// A stylus event on a push button of the dialog: the button tracks it and
// sends its command when the stylus lifts over it.
bool ControlStylus(StylusAction action, POINT screen) {
    QueueState& q = Queue();
    if (action == StylusAction::Down) {
        HWND top = TopWindow();
        int index = top == nullptr ? -1 : ControlAt(top, ToClient(top, screen));
        if (index < 0) return false;
        q.PressedOwner = top;
        q.PressedControl = index;
        SetPressed(true);
        return true;
    }
    if (q.PressedOwner == nullptr) return false;
    if (!IsLiveWindow(q.PressedOwner)) {
        q.PressedOwner = nullptr;
        return true;
    }
    ControlRecord& control = q.PressedOwner->Controls[q.PressedControl];
    bool inside = PtInRect(&control.Rect, ToClient(q.PressedOwner, screen));
    SetPressed(action == StylusAction::Move && inside);
    if (action == StylusAction::Up) {
        if (inside) PostMessage(q.PressedOwner, WM_COMMAND, MAKEWPARAM(control.Id, 0), 0);
        q.PressedOwner = nullptr;
    }
    return true;
}

void PostStylus(HWND target, UINT message, POINT screen) {
    POINT client = ToClient(target, screen);
    WPARAM buttons = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    PostMessage(target, message, buttons, MAKELPARAM(client.x, client.y));
}

void RouteStylus(StylusAction action, POINT screen) {
    QueueState& q = Queue();
    if (ShellStylus(action, screen) || ScrollBarStylus(action, screen) ||
        ControlStylus(action, screen))
        return;
    static constexpr UINT MESSAGES[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
    UINT message = MESSAGES[static_cast<int>(action)];
    HWND target = q.Capture;
    if (action == StylusAction::Down) {
        HWND top = TopWindow();
        if (top == nullptr || !top->Visible || !PtInRect(&top->Rect, screen)) return;
        target = q.Capture = top;
    }
    if (target == nullptr || !IsLiveWindow(target)) return;
    if (action == StylusAction::Up) q.Capture = nullptr;
    // A modal window opened since the press has the input now: the rest of
    // the gesture reaches neither it nor the window under it. The lift still
    // ends the press for the window that took it, once the modal window is
    // gone, so that window does not think the stylus is still down.
    if (target != TopWindow()) {
        if (action == StylusAction::Up) {
            q.HeldLift = target;
            q.HeldLiftPoint = screen;
        }
        return;
    }
    PostStylus(target, message, screen);
}

// The held lift, once its window has the input again.
bool PostHeldLift() {
    QueueState& q = Queue();
    if (q.HeldLift == nullptr || q.HeldLift != TopWindow()) return false;
    PostStylus(q.HeldLift, WM_LBUTTONUP, q.HeldLiftPoint);
    q.HeldLift = nullptr;
    return true;
}

void RouteKey(const InputEvent& event) {
    if (ShellKey(event.Key)) return;
    HWND top = TopWindow();
    if (top == nullptr) return;
    LPARAM flags = MAKELPARAM(1, event.Repeat ? 0x4000 : 0);
    PostMessage(top, WM_KEYDOWN, event.Key, flags);
    if (event.Char != 0) PostMessage(top, WM_CHAR, static_cast<unsigned char>(event.Char), flags);
}

// To the window that has the input, as the wheel's notches (WHEEL_DELTA a
// line, positive up) and the pointer on the screen, as the system sends it.
void RouteWheel(const InputEvent& event) {
    HWND top = TopWindow();
    if (top == nullptr || !top->Visible || MenuPopupOpen()) return;
    int lines = std::clamp(event.Lines, -INT16_MAX / WHEEL_DELTA, INT16_MAX / WHEEL_DELTA);
    PostMessage(top, WM_MOUSEWHEEL, MAKEWPARAM(0, -lines * WHEEL_DELTA),
                MAKELPARAM(event.Point.x, event.Point.y));
}

void RouteCommand(UINT id) {
    HWND main = GetMainWindow();
    if (main != nullptr && main == TopWindow() && !MenuPopupOpen())
        PostMessage(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void RouteInput(const InputEvent& event) {
    switch (event.Kind) {
    case InputKind::Stylus: RouteStylus(event.Action, event.Point); break;
    case InputKind::Key: RouteKey(event); break;
    case InputKind::Wheel: RouteWheel(event); break;
    case InputKind::MenuKey: OpenMenuPopup(); break;
    case InputKind::Rotate: RotateScreen(); break;
    case InputKind::Command: RouteCommand(event.Key); break;
    }
}

HWND WindowNeedingPaint() {
    for (HWND window : WindowStack())
        if (window->Visible && window->NeedsPaint) return window;
    return nullptr;
}

// Modal windows in front of the main window close first, each with its
// default answer; the main window's WM_CLOSE ends the request.
void PostCloseStep() {
    QueueState& q = Queue();
    HWND top = TopWindow();
    CloseMenuPopup();
    if (top == nullptr || top == q.LastCloseTarget) {
        q.CloseRequested = false;
        return;
    }
    q.LastCloseTarget = top;
    if (top == GetMainWindow() || WindowStack().size() == 1) q.CloseRequested = false;
    PostMessage(top, WM_CLOSE, 0, 0);
}

// The main window's idle work, one piece; true when it has more.
bool KickIdle() {
    QueueState& q = Queue();
    HWND main = GetMainWindow();
    if (q.Host == nullptr || main == nullptr || !IsLiveWindow(main)) return false;
    return SendMessage(main, WM_KICKIDLE, 0, q.IdleCount++) != 0;
}

}  // namespace

void SetUiHost(UiHost* host) {
    Queue().Host = host;
    Queue().QuitPosted = false;
}

UiHost* CurrentUiHost() { return Queue().Host; }

void MarkScreenChanged() { MarkScreenChanged(ScreenRect()); }

void MarkScreenChanged(const RECT& part) {
    Queue().ScreenChanged = true;
    UnionRect(&Queue().Damage, &Queue().Damage, &part);
}

RECT TakeScreenDamage() { return std::exchange(Queue().Damage, RECT{}); }

void PresentScreen() {
    Queue().ScreenChanged = Queue().PresentsHeld;
    if (!Queue().PresentsHeld && Queue().Host != nullptr) Queue().Host->ScreenChanged();
}

void CountFrame() { ++Queue().FramesComposed; }
int64_t FramesComposed() { return Queue().FramesComposed; }
void HoldPresents(bool hold) { Queue().PresentsHeld = hold; }

void QueueStylus(StylusAction action, POINT screenPoint) {
    Queue().Input.push_back(InputEvent{InputKind::Stylus, action, screenPoint, 0, 0, false});
}

void QueueKey(UINT virtualKey, char ch, bool repeat) {
    Queue().Input.push_back(
        InputEvent{InputKind::Key, StylusAction::Down, POINT{0, 0}, virtualKey, ch, repeat});
}

void QueueWheel(POINT screenPoint, int lines) {
    if (lines == 0) return;
    InputEvent event{InputKind::Wheel, StylusAction::Down, screenPoint};
    event.Lines = lines;
    Queue().Input.push_back(event);
}

void QueueMenuKey() { Queue().Input.push_back(InputEvent{InputKind::MenuKey}); }

void QueueRotate() { Queue().Input.push_back(InputEvent{InputKind::Rotate}); }

void QueueCommand(UINT id) {
    Queue().Input.push_back(InputEvent{InputKind::Command, StylusAction::Down, POINT{0, 0}, id});
}

void Narrate(Narration kind, const std::string& text) {
    if (Queue().Host != nullptr) Queue().Host->OnNarration(kind, text);
}

void SetPlayArea(RECT screenRect) { Queue().PlayArea = screenRect; }

RECT PlayArea() { return Queue().PlayArea; }

// The main window is drawn anew in the new way.
void SetPresentation(const Presentation& shown) {
    Queue().Shown = shown;
    if (GetMainWindow() != nullptr) InvalidateRect(GetMainWindow(), nullptr, FALSE);
}

const Presentation& CurrentPresentation() { return Queue().Shown; }

void SetProgramStatus(const ProgramStatus& status) {
    QueueState& q = Queue();
    if (status == q.Status) return;
    q.Status = status;
    if (q.Host != nullptr) q.Host->StatusChanged(q.Status);
}

void AskStartLevel(int level) { Queue().StartLevel = level; }

int StartLevelAsked() { return Queue().StartLevel; }

void RequestClose() {
    Queue().CloseRequested = true;
    Queue().LastCloseTarget = nullptr;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && !IsLiveWindow(window)) return FALSE;
    Queue().Posted.push_back(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue().QuitPosted = true;
    Queue().QuitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) {
    QueueState& q = Queue();
    for (;;) {
        if (!q.Posted.empty()) {
            *msg = q.Posted.front();
            q.Posted.pop_front();
            if (msg->hwnd == nullptr || IsLiveWindow(msg->hwnd)) return TRUE;
            continue;
        }
        if (PostHeldLift()) continue;
        if (!q.Input.empty()) {
            InputEvent event = q.Input.front();
            q.Input.pop_front();
            RouteInput(event);
            continue;
        }
        if (HWND window = WindowNeedingPaint()) {
            *msg = MSG{window, WM_PAINT, 0, 0, 0, POINT{0, 0}};
            return TRUE;
        }
        if (q.CloseRequested) {
            PostCloseStep();
            continue;
        }
        if (q.ScreenChanged) PresentScreen();
        if (q.QuitPosted) {
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.QuitCode), 0, 0, POINT{0, 0}};
            return FALSE;
        }
        if (KickIdle()) {
            q.Host->TakeInput();
            continue;
        }
        q.IdleCount = 0;
        // The host's input has ended for good: the program quits.
        if (q.Host == nullptr || !q.Host->WaitForInput()) PostQuitMessage(0);
    }
}

LRESULT DispatchMessage(const MSG* msg) {
    if (msg->hwnd == nullptr || !IsLiveWindow(msg->hwnd)) return 0;
    if (msg->message == WM_PAINT) {
        DeliverPaint(msg->hwnd);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void ForgetQueuedMessages() {
    QueueState& q = Queue();
    q.Posted.clear();
    q.Input.clear();
    q.QuitPosted = false;
    q.CloseRequested = false;
    q.Capture = nullptr;
    q.HeldLift = nullptr;
    q.PressedOwner = nullptr;
}
