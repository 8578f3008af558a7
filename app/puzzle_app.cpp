#include "app/puzzle_app.h"

#include <memory>

#include "app/puzzle_dlg.h"
#include "render/window.h"

CPuzzleApp theApp;

BEGIN_MESSAGE_MAP(CPuzzleApp, CWinApp)
END_MESSAGE_MAP()

BOOL CPuzzleApp::InitInstance() {
    InstallPresentation();  // the engine's repaints compose real frames from here on
    auto dialog = std::make_unique<CPuzzleDlg>(nullptr);
    m_pMainWnd = dialog.get();
    dialog->DoModal();
    m_pMainWnd = nullptr;  // the dialog object goes with this scope
    // FALSE: the framework ends the program instead of running a loop of its own.
    return FALSE;
}
