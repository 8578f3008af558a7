#pragma once
// The About box: the maker's logo and a link that opens the maker's web site.

#include "platform/afxwin.h"

// Where the link answers to taps, in the About box's client pixels.
extern RECT LinkRect;

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    ~CAboutDlg() override;

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
