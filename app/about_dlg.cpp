/*
 * Runs the About dialog, which shows a logo and a line of link text. Opening it picks the link
 * rectangle for the screen's resolution and narrates the dialog's words. Painting then centres the
 * text in that rectangle, and a press inside it opens the web address through the shell. LinkRect
 * is the shared state, so it must be set before the first paint or press.
 */
#include "app/about_dlg.h"

#include <cstring>

#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/maker.h"
#include "platform/gdi.h"
#include "platform/ui/window.h"
#include "render/assets.h"

RECT LinkRect{};

namespace {

constexpr RECT LOW_RES_LINK{0, 190, 240, 210};
// Each coordinate is twice the low-resolution one: 190 becomes 380 and 210 becomes 420.
constexpr RECT HIGH_RES_LINK{0, 380, 480, 420};
constexpr COLORREF LINK_COLOUR = RGB(0, 30, 255);
constexpr DWORD SHELLEXECUTEINFO_SIZE = 60;  // the record's size on the handheld

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LinkRect = Game.HiRes ? HIGH_RES_LINK : LOW_RES_LINK;
    // In words: its caption, its texts (the logo is a picture of the name
    // they give) and the link.
    std::string words = m_hWnd->Caption;
    for (const ControlRecord& control : m_hWnd->Controls)
        if (control.ClassName == "STATIC") words += ". " + control.Text;
    Narrate(Narration::Dialog, words + ". " + MAKER_SITE_NAME);
    return TRUE;
}

void CAboutDlg::OnPaint() {
    CPaintDC dc(this);
    BitBlt(dc.m_hDC, 0, Game.BoardOriginY, Game.AboutLogoWidth, Game.AboutLogoHeight,
           Assets.AboutLogoSurface.Context.m_hDC, 0, 0, SRCCOPY);
    SetTextColor(dc.m_hDC, LINK_COLOUR);
    DrawText(dc.m_hDC, MAKER_SITE_NAME, static_cast<int>(std::strlen(MAKER_SITE_NAME)), &LinkRect,
             DT_CENTER | DT_SINGLELINE);
}

void CAboutDlg::OnLButtonDown(UINT flags, CPoint point) {
    // PtInRect leaves out the right and bottom edges, so at low resolution y from 190 to 209 hits.
    // The whole band answers, not just the letters.
    if (PtInRect(&LinkRect, point)) {
        SHELLEXECUTEINFO info;
        std::memset(&info, 0, sizeof info);
        info.cbSize = SHELLEXECUTEINFO_SIZE;
        info.lpVerb = "open";
        info.lpFile = MAKER_WEB_ADDRESS;
        info.nShow = SW_SHOWNORMAL;
        ShellExecuteEx(&info);
    }
    CDialog::OnLButtonDown(flags, point);
}
