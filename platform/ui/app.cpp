// The application object and the main-window pointer.

#include "platform/ui/window.h"

namespace {

// A function-local static is initialised on first use, so a global CWinApp built during start-up
// can register here whatever the initialisation order.
CWinApp*& TheApp() {
    static CWinApp* app = nullptr;
    return app;
}

}  // namespace

CMainWindowRef& CMainWindowRef::operator=(CWnd* window) {
    m_Window = window;
    SetMainWindow(window == nullptr ? nullptr : window->m_hWnd);
    return *this;
}

CWinApp::CWinApp() { TheApp() = this; }

CWinApp::~CWinApp() {
    // Cleared only while it still points at this object, so an application object constructed
    // later stays registered.
    if (TheApp() == this) TheApp() = nullptr;
}

BOOL CWinApp::InitInstance() { return FALSE; }

int CWinApp::Run() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return TheApp(); }
