// Message maps, CWnd and the paint and client contexts.

#include <algorithm>

#include "platform/ui/window.h"

// Routes window messages to handlers through linked tables, and wraps window handles and device
// contexts in objects. A message enters at WindowProc, which searches the map GetMessageMap
// returns and then the maps reached through Base, and calls the first matching handler, or
// DefWindowProc when there is none. The message in progress is kept in m_Current, so that the
// stock handlers can pass it on through Default with its original parameters.
const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT commandId) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->Base == nullptr ? nullptr : map->Base()) {
        for (const MessageMapEntry* entry = map->Entries; entry->Handler != nullptr; ++entry) {
            // Only WM_COMMAND compares the id, against a range with both ends included; for other
            // messages it is just the low word of wParam and is ignored.
            bool commandMatches = message != WM_COMMAND || (entry->CommandId <= commandId &&
                                                            commandId <= entry->CommandLast);
            if (entry->Message == message && commandMatches) return entry;
        }
    }
    return nullptr;
}

const MessageMap* CCmdTarget::GetThisMessageMap() {
    // The root of the chain: the null handler ends the table at once, and the null Base ends the
    // search.
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::~CWnd() {
    if (m_hWnd == nullptr || !IsLiveWindow(m_hWnd)) return;
    // This object's handlers are gone already; the window gets default processing only.
    m_hWnd->Object = nullptr;
    ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::GetDesktopWindow() {
    // Never destroyed: it must outlive the window records at exit.
    static CWnd* desktop = new CWnd;
    desktop->m_hWnd = ::GetDesktopWindow();
    return desktop;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }

void CWnd::CenterWindow(CWnd* alternate) {
    if (!IsLiveWindow(m_hWnd)) return;
    HWND around = alternate != nullptr ? alternate->m_hWnd : m_hWnd->Owner;
    RECT area = WorkArea();
    // Without a live window to centre on, the work area takes its place.
    RECT target = IsLiveWindow(around) ? around->Rect : area;
    RECT own = m_hWnd->Rect;
    int width = own.right - own.left;
    int height = own.bottom - own.top;
    int x = (target.left + target.right - width) / 2;
    int y = (target.top + target.bottom - height) / 2;
    // The upper limit is applied first, so a window too wide for the area keeps its left edge
    // visible: in an area 0 to 240, a width of 300 gives min(-30, -60) = -60, then max(0, -60) =
    // 0.
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    ::MoveWindow(m_hWnd, x, y, width, height, FALSE);
}

CDC* CWnd::GetDC() {
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr) return nullptr;
    // The caller holds this wrapper until it passes it to ReleaseDC, which deletes it.
    auto* wrapper = new CDC;
    wrapper->Attach(dc);
    return wrapper;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (dc == nullptr) return 0;
    int result = ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return result;
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may send this window another message, which overwrites m_Current; without the
    // restore below, a later Default in the outer handler would pass on the inner message.
    CurrentMessage saved = m_Current;
    m_Current = CurrentMessage{message, wParam, lParam};
    const MessageMapEntry* entry = FindMessageEntry(message, LOWORD(wParam));
    LRESULT result = entry != nullptr ? entry->Handler(this, wParam, lParam)
                                      : DefWindowProc(message, wParam, lParam);
    // Writes to this object after the handler has returned, so a handler must not delete it.
    m_Current = saved;
    return result;
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_Current.Message, m_Current.WParam, m_Current.LParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd) { Attach(BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
    // Detached before EndPaint, so that the base destructor, which runs afterwards, no longer
    // holds the context.
    Detach();
    EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window->m_hWnd) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }
