// The modal message box, drawn inside the emulated screen: caption bar,
// wrapped text, the error icon when asked, and its buttons.

#include <algorithm>

#include "platform/ui/painter.h"
#include "platform/ui/window.h"

namespace {

constexpr COLORREF CAPTION_TOP = RGB(28, 72, 160);
constexpr COLORREF CAPTION_BOTTOM = RGB(6, 30, 96);

class CMessageBoxWnd : public CWnd {
public:
    CMessageBoxWnd(const char* text, const char* caption, UINT style)
        : m_Text(text == nullptr ? "" : text),
          m_Caption(caption == nullptr ? "" : caption),
          m_YesNo((style & 0xF) == MB_YESNO),
          m_Icon((style & 0xF0) == MB_ICONERROR) {}

    int Run(HWND owner);

protected:
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnClose();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    int HeightAt(int width);
    RECT Arrange(std::vector<RECT>* buttons);
    void Layout(HWND owner);
    void OnSettingChange();
    void End(int answer) {
        m_Answer = answer;
        m_Done = true;
    }
    int DefaultAnswer() const { return m_YesNo ? IDYES : IDOK; }

    std::string m_Text;
    std::string m_Caption;
    bool m_YesNo;
    bool m_Icon;
    RECT m_TextRect{};
    bool m_Done = false;
    int m_Answer = 0;
};

BEGIN_MESSAGE_MAP(CMessageBoxWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

int CaptionHeight() { return Px(22); }
int IconRadius() { return Px(12); }
int Margin() { return Px(8); }  // narrow, so that a long address fits a line
int ButtonsHeight() { return Px(24) + Px(10); }
int BoxGap() { return Px(4); }  // between the box and the bars above and below it

// How tall the box is at the given width: caption, text (or the icon, where
// taller), buttons. Sets the text's place.
int CMessageBoxWnd::HeightAt(int width) {
    int textLeft = Margin() + (m_Icon ? 2 * IconRadius() + Px(8) : 0);
    SIZE text =
        MeasureText(m_Text.c_str(), width - textLeft - Margin(), DialogBaseUnits().cy, false, true);
    int top = CaptionHeight() + Px(12);
    m_TextRect = RECT{textLeft, top, width - Margin(), top + text.cy};
    return top + std::max<int>(text.cy, m_Icon ? 2 * IconRadius() : 0) + Px(12) + ButtonsHeight();
}

// The box's place on the screen; sets the text's place and the buttons' (as
// many as *buttons holds). The box is as wide as on the upright screen, and
// centred under the task bar; where that would bring it over the menu bar,
// it is centred between the bars, made only as much wider as it takes to
// fit there (a turned screen has the width to spare), or as wide as the
// screen allows when its text never fits.
RECT CMessageBoxWnd::Arrange(std::vector<RECT>* buttons) {
    RECT area = WorkArea();
    int bar = MenuBarArea().top, room = bar - area.top - 2 * BoxGap();
    int width = std::min(ScreenWidth() - Px(8), Px(232));
    int height = HeightAt(width);
    int y = area.top + std::max<int>(0, (area.bottom - area.top - height) / 2);
    if (y + height > bar - BoxGap()) {
        // The narrowest width that fits, in whole units of the screen's scale:
        // the text wraps to no more lines as the box widens.
        int narrow = width / Px(1), wide = (ScreenWidth() - Px(8)) / Px(1);
        while (narrow < wide) {
            int mid = (narrow + wide) / 2;
            if (HeightAt(Px(mid)) <= room)
                wide = mid;
            else
                narrow = mid + 1;
        }
        width = Px(wide);
        height = HeightAt(width);
        y = area.top + std::max<int>(0, (bar - area.top - height) / 2);
    }
    int buttonWidth = Px(60);
    int gap = Px(10);
    int count = static_cast<int>(buttons->size());
    int left = (width - count * buttonWidth - (count - 1) * gap) / 2;
    int buttonsTop = height - ButtonsHeight();
    for (RECT& rect : *buttons) {
        rect = RECT{left, buttonsTop, left + buttonWidth, buttonsTop + Px(24)};
        left += buttonWidth + gap;
    }
    int x = (ScreenWidth() - width) / 2;
    return RECT{x, y, x + width, y + height};
}

void CMessageBoxWnd::Layout(HWND owner) {
    std::vector<int> ids = m_YesNo ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
    std::vector<RECT> buttons(ids.size());
    // Arrange fills the button rectangles while the arguments are evaluated; the controls can be
    // added only afterwards, once m_hWnd exists.
    CreateWindowRecord(this, m_Caption.c_str(), WS_POPUP, 0, Arrange(&buttons), owner);
    m_hWnd->IsMessageBox = true;
    for (size_t i = 0; i < ids.size(); ++i) {
        const char* label = ids[i] == IDOK ? "OK" : ids[i] == IDYES ? "Yes" : "No";
        // The first button is the default one, in step with DefaultAnswer: Yes or OK.
        DWORD style = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        m_hWnd->Controls.push_back(ControlRecord{"BUTTON", label, ids[i], buttons[i], style});
    }
}

// The screen turned: centred again, laid out for the new width.
void CMessageBoxWnd::OnSettingChange() {
    // Sized from the existing controls, so Arrange yields one rectangle for each, in the order
    // Layout added them.
    std::vector<RECT> buttons(m_hWnd->Controls.size());
    RECT rect = Arrange(&buttons);
    for (size_t i = 0; i < buttons.size(); ++i) m_hWnd->Controls[i].Rect = buttons[i];
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

int CMessageBoxWnd::Run(HWND owner) {
    Layout(owner);
    ShowWindow(SW_SHOW);
    MSG msg;
    while (!m_Done) {
        // FALSE means the program is quitting. The box takes its default answer and leaves; the
        // quit flag stays set in the queue, so the loops outside this one end too.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            End(DefaultAnswer());
            break;
        }
        DispatchMessage(&msg);
    }
    DestroyWindow();
    return m_Answer;
}

void CMessageBoxWnd::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    Painter painter(m_hWnd->Surface, dc.m_hDC);
    painter.Fill(client, RGB(255, 255, 255));
    RECT caption{0, 0, client.right, CaptionHeight()};
    painter.Gradient(caption, CAPTION_TOP, CAPTION_BOTTOM);
    RECT captionText{Px(8), 0, client.right - Px(4), CaptionHeight()};
    painter.Text(m_Caption.c_str(), captionText, DT_VCENTER | DT_SINGLELINE, RGB(255, 255, 255),
                 Px(14), true);
    // Drawn after the background and the caption gradient, which would otherwise cover the border.
    painter.Frame(client, RGB(0, 0, 0), 1);
    if (m_Icon) {
        int cx = Margin() + IconRadius();
        int cy = m_TextRect.top + IconRadius();
        painter.Disc(cx, cy, IconRadius(), RGB(208, 24, 24));
        // The white cross is two diagonals of small discs reaching half the radius: for radius 12,
        // t runs from -6 to 6.
        int arm = IconRadius() / 2;
        for (int t = -arm; t <= arm; ++t) {
            painter.Disc(cx + t, cy + t, Px(1), RGB(255, 255, 255));
            painter.Disc(cx + t, cy - t, Px(1), RGB(255, 255, 255));
        }
    }
    // Height, weight and word wrap must match the MeasureText call in Arrange, or the text no
    // longer fits m_TextRect.
    painter.Text(m_Text.c_str(), m_TextRect, DT_WORDBREAK, RGB(0, 0, 0), DialogBaseUnits().cy,
                 false);
}

// Enter gives the default button, Escape OK or No, Y and N the answers of a Yes/No box.
void CMessageBoxWnd::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_RETURN) End(DefaultAnswer());
    if (key == VK_ESCAPE) End(m_YesNo ? IDNO : IDOK);
    if (m_YesNo && key == 'Y') End(IDYES);
    if (m_YesNo && key == 'N') End(IDNO);
}

// Closing a Yes/No box therefore answers Yes, while Escape answers No.
void CMessageBoxWnd::OnClose() { End(DefaultAnswer()); }

LRESULT CMessageBoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken before the message map is searched: the queue posts the pressed button's id in the low
    // word, and that id is the answer.
    if (message == WM_COMMAND) {
        End(static_cast<int>(LOWORD(wParam)));
        return 0;
    }
    if (message == WM_SETTINGCHANGE) {
        OnSettingChange();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    CMessageBoxWnd box(text, caption, style);
    // Blocks until the box is answered. An owner that is no longer live is replaced by null, so
    // the new window never refers to it.
    return box.Run(IsLiveWindow(owner) ? owner : nullptr);
}
