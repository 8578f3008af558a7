#pragma once
// The application object: runs the game dialog modally and ends with it.

#include "platform/afxwin.h"

class CPuzzleApp : public CWinApp {
public:
    BOOL InitInstance() override;
    DECLARE_MESSAGE_MAP()
};

extern CPuzzleApp theApp;
