#pragma once
// In-process tests of the window layer: a host whose input is a list of
// steps, and a dialog that logs what reaches its handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/afxwin.h"
#include "platform/ui/window.h"
#include "tests/platform/ui/test_resources.h"

// What a test window logged, entry by entry.
using Log = std::vector<std::string>;

inline long CountOf(const Log& log, const std::string& entry) {
    return std::count(log.begin(), log.end(), entry);
}

class StepHost : public UiHost {
public:
    // Each wait for input runs the next step; none left ends the input.
    bool WaitForInput() override;
    void TakeInput() override {
        if (OnTake) OnTake();
    }
    void ScreenChanged() override { ++Frames; }
    bool OpenAddress(const char* address) override {
        Opened.push_back(address);
        return true;
    }
    void Then(std::function<void()> step) { Steps.push_back(std::move(step)); }

    std::deque<std::function<void()>> Steps;
    std::vector<std::string> Opened;
    int Frames = 0;
    std::function<void()> OnTake;  // between pieces of idle work
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { UseScreen(240, 320); }
    void TearDown() override;
    void UseScreen(int width, int height);
    StepHost Host;
};

// Stylus and keys in screen pixels or client pixels of a window.
void TapScreen(int x, int y);
void TapClient(HWND window, int x, int y);
void Press(UINT key, char ch = 0);
// The colour (0x00RRGGBB) of a pixel of the composed screen.
uint32_t ScreenPixel(int x, int y);

// Logs every message its handlers see, as "paint", "key 37", "down 3,4" ...
class CLogDlg : public CDialog {
public:
    explicit CLogDlg(const DialogTemplate* dialogTemplate = GameLikeTemplate(), bool menuBar = true)
        : CDialog(dialogTemplate), m_MenuBar(menuBar) {}
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    std::vector<std::string> Log;
    bool OkEnds = false;  // else OK only logs, as the game's action button
    std::function<void(CLogDlg&, const std::string&)> OnEvent;  // runs after each entry

protected:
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
    afx_msg void OnCount();
    DECLARE_MESSAGE_MAP()

private:
    void Note(const std::string& entry);
    bool m_MenuBar;
};
