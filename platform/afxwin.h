#pragma once
// The class library's application, window and dialog classes, and message
// maps that bind window messages and command ids to On-handlers.
//
// A class with a map declares DECLARE_MESSAGE_MAP() and defines it with
// BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP(); a message its own map
// does not list is looked up in Base's map, and so on up to CWnd, whose
// default processing handles what no map lists. Classes with a map mark their
// overrides with `override`.

#include "platform/afxgdi.h"
#include "platform/resources.h"
#include "platform/winbase.h"
#include "platform/winuser.h"

#define afx_msg

// Sent to the main window while no message waits; its count (lParam)
// starts at 0 for each idle spell. A window that answers TRUE has more work
// to do in idle moments and is sent it again, with the host's input taken
// in between; FALSE lets the loop wait for input.
constexpr UINT WM_KICKIDLE = 0x036A;

struct CPoint : POINT {
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
};

// Message maps. The macros are statement fragments clang-format cannot lay out.
// clang-format off
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const MessageMap* GetThisMessageMap();      \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap() {                                   \
        using ThisClass [[maybe_unused]] = theClass;                                    \
        using TheBaseClass = baseClass;                                                 \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                       \
            {0, 0, 0, nullptr}};                                                \
        static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                            \
    }

// One entry: message, the range of command ids, and the body of the thunk,
// which sees the window as `self` and the message parameters as `w` and `l`.
#define ZOLT_RANGE_ENTRY(message, first, last, body)                                           \
    {message, static_cast<UINT>(first), static_cast<UINT>(last),                               \
     [](CCmdTarget* target, [[maybe_unused]] WPARAM w, [[maybe_unused]] LPARAM l) -> LRESULT { \
         ThisClass* self = static_cast<ThisClass*>(target);                                    \
         body                                                                                  \
     }},
#define ZOLT_MESSAGE_ENTRY(message, id, body) ZOLT_RANGE_ENTRY(message, id, id, body)

#define ON_WM_PAINT() ZOLT_MESSAGE_ENTRY(WM_PAINT, 0, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND()                                                            \
    ZOLT_MESSAGE_ENTRY(WM_ERASEBKGND, 0, CDC dc; dc.Attach(reinterpret_cast<HDC>(w)); \
                       return self->OnEraseBkgnd(&dc);)
// A handler of (UINT, LOWORD, HIWORD), as the key, character and size messages carry.
#define ZOLT_WORDS_ENTRY(message, handler)                                              \
    ZOLT_MESSAGE_ENTRY(message, 0,                                                      \
                       self->handler(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0;)
#define ON_WM_KEYDOWN() ZOLT_WORDS_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_CHAR() ZOLT_WORDS_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SIZE() ZOLT_WORDS_ENTRY(WM_SIZE, OnSize)
#define ZOLT_POINT_ENTRY(message, handler)                                         \
    ZOLT_MESSAGE_ENTRY(message, 0,                                                 \
                       self->handler(static_cast<UINT>(w),                         \
                                     CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l))); return 0;)
#define ON_WM_LBUTTONDOWN() ZOLT_POINT_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZOLT_POINT_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_MOUSEMOVE() ZOLT_POINT_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_CLOSE() ZOLT_MESSAGE_ENTRY(WM_CLOSE, 0, self->OnClose(); return 0;)
#define ON_WM_DESTROY() ZOLT_MESSAGE_ENTRY(WM_DESTROY, 0, self->OnDestroy(); return 0;)
#define ON_WM_SHOWWINDOW()                                                             \
    ZOLT_MESSAGE_ENTRY(WM_SHOWWINDOW, 0,                                               \
                       self->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); \
                       return 0;)
#define ON_COMMAND(id, handler) ZOLT_MESSAGE_ENTRY(WM_COMMAND, id, self->handler(); return 0;)
// A handler of any message, given its parameters: LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, handler) ZOLT_MESSAGE_ENTRY(message, 0, return self->handler(w, l);)
// A handler of the command ids first to last, given the id.
#define ON_COMMAND_RANGE(first, last, handler) \
    ZOLT_RANGE_ENTRY(WM_COMMAND, first, last, self->handler(LOWORD(w)); return 0;)
// clang-format on

class CCmdTarget;
using MessageThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
struct MessageMapEntry {
    UINT Message;
    UINT CommandId;  // for WM_COMMAND entries: the first id handled
    UINT CommandLast;
    MessageThunk Handler;
};
struct MessageMap {
    const MessageMap* (*Base)();
    const MessageMapEntry* Entries;  // ends with a null Handler
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // The entry for message (and, for WM_COMMAND, the command id) in this
    // class's map or the nearest base map listing it; null when none does.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT commandId) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;  // destroys the window if it still exists

    operator HWND() const { return m_hWnd; }
    static CWnd* GetDesktopWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    // Centres the window on alternate (the owner when null), kept inside the
    // screen's work area under the task bar.
    void CenterWindow(CWnd* alternate = nullptr);
    BOOL ShowWindow(int command);
    // A wrapper of the window's context; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    virtual BOOL DestroyWindow();

    // Runs the message through the class's message map, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;

protected:
    // Default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Base handlers: each does the default processing of its message.
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    struct CurrentMessage {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };
    CurrentMessage m_Current{WM_NULL, 0, 0};
};

// The menu bar a dialog keeps at the foot of the screen.
class CMenuBar {
public:
    // Takes the bar off its dialog.
    void Reset();
    // Builds the bar from the menu-bar template resource id (RT_RCDATA) and
    // the menu it names, and shows it under the dialog, which shrinks to
    // leave the bar its strip. FALSE when the template or menu is missing.
    BOOL InsertMenuBar(UINT id);

    HWND m_hOwner = nullptr;  // the dialog, set when its window is created
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    // For dialogs whose template is not a resource of the program.
    explicit CDialog(const DialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the window over the screen under the task bar, initialises it,
    // shows it and runs its own message loop until EndDialog; the window is
    // destroyed before it returns. -1 when the template is missing. A template
    // taller than the screen's room scrolls, in the dialog's own coordinates;
    // when the screen turns the dialog fills its new room (WM_SIZE).
    virtual int DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

    CMenuBar m_dlgCommandBar;

protected:
    virtual void OnOK();      // ends the dialog with IDOK
    virtual void OnCancel();  // ends the dialog with IDCANCEL
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    // Enter is the default push button's command, Escape the cancel command.
    bool TranslateDialogKey(const MSG& msg);
    int DefaultCommandId() const;
    int ContentHeightIn(RECT room) const;
    void FillRoom();

    const DialogTemplate* m_Template;
    CWnd* m_pParentWnd;
    bool m_Ending = false;
    int m_Result = -1;
};

// Points at the application's main window; setting it makes that window the
// owner of the engine's messages.
class CMainWindowRef {
public:
    CMainWindowRef& operator=(CWnd* window);
    operator CWnd*() const { return m_Window; }
    CWnd* operator->() const { return m_Window; }

private:
    CWnd* m_Window = nullptr;
};

class CWinApp : public CCmdTarget {
public:
    CWinApp();  // the program's one application object
    ~CWinApp() override;

    // FALSE ends the program at once; TRUE enters Run's message loop.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    CMainWindowRef m_pMainWnd;
};
CWinApp* AfxGetApp();

// Painting of a window between BeginPaint and EndPaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

// The window's context for drawing outside a paint.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
