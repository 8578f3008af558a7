// Idle work: the main window is kicked while nothing waits, input taken in
// between comes first, and the loop waits once the window has no more.

#include "tests/platform/ui/ui_fixture.h"

namespace {

class CIdleDlg : public CDialog {
public:
    CIdleDlg() : CDialog(GameLikeTemplate()) {}
    BOOL OnInitDialog() override {
        SetMainWindow(m_hWnd);
        return TRUE;
    }
    int Pieces = 0;  // idle work left
    Log Seen;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM count) {
        Seen.push_back("idle " + std::to_string(count));
        return Pieces > 0 && --Pieces > 0;
    }
    afx_msg void OnChar(UINT ch, UINT, UINT) { Seen.push_back(std::string("char ") + char(ch)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(UiTest, IdleWorkRunsWhileNothingWaitsAndInputTakenMeanwhileComesFirst) {
    CIdleDlg dialog;
    dialog.Pieces = 4;
    int taken = 0;
    // Input arrives while the second piece is done.
    Host.OnTake = [&] {
        if (++taken == 2) Press('a', 'a');
    };
    Host.Then([] { Press('b', 'b'); });
    Host.Then([] { RequestClose(); });
    dialog.DoModal();
    EXPECT_EQ(taken, 3);
    // A new spell of idleness counts from 0 again; the window without work
    // is kicked once and then waits for input.
    Log expected{"idle 0", "idle 1", "char a", "idle 2", "idle 3", "char b", "idle 0"};
    ASSERT_GE(dialog.Seen.size(), expected.size());
    EXPECT_EQ(Log(dialog.Seen.begin(), dialog.Seen.begin() + long(expected.size())), expected);
}

}  // namespace
