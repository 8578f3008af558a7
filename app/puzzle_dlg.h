#pragma once
// The game window: one modal dialog that draws everything itself.

#include "platform/afxwin.h"

class CPuzzleDlg : public CDialog {
public:
    explicit CPuzzleDlg(CWnd* parent = nullptr);
    ~CPuzzleDlg() override;

    BOOL OnInitDialog() override;
    // The action button: activates, never closes the window.
    void OnOK() override;
    // With checks on (engine/invariants.h), checks the game record after
    // each message once the outermost handler has returned: one running
    // inside another is in the middle of a command.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnAbout();
    afx_msg void OnRestartLevel();
    afx_msg void OnHelp();
    afx_msg void OnUndo();
    afx_msg void OnPreviousLevel();
    afx_msg void OnNextLevel();
    // The page's list: straight to a level already reached.
    afx_msg void OnGoToLevel(UINT id);
    // Idle moments make a generated pack's levels.
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM count);
    DECLARE_MESSAGE_MAP()

private:
    // The cursor value after a stylus press, the pressed tool button's cell
    // index (81 + column), or -1 for a press that changes nothing.
    int ResolveTap(int x, int y);
    void DismissTitle(const char* caption);
    // Space and the action button.
    void ActionButton();
    void ActivateAndCheck();
    void ShowPlayArea();

    HICON m_hIcon;
};
