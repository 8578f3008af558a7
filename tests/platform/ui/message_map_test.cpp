// Message maps: own entries first, then the base map's, then default processing.

#include "tests/platform/ui/ui_fixture.h"

namespace {

// Sends messages straight to a window whose class derives from another class with a map of its
// own, and reads from a shared log which handlers ran and with which arguments. A message is
// looked up in the derived map, then in the base map, and goes to default processing when neither
// lists it. The fixture ties the window object to a window record first, since sending needs a
// live handle.
class CBaseWnd : public CWnd {
public:
    std::vector<std::string> Log;

protected:
    afx_msg void OnKeyDown(UINT key, UINT, UINT) {
        Log.push_back("base key " + std::to_string(key));
    }
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags) {
        Log.push_back("base char " + std::to_string(ch) + " " + std::to_string(repeat) + " " +
                      std::to_string(flags));
    }
    afx_msg void OnFirst() { Log.push_back("base first"); }
    afx_msg void OnSecond() { Log.push_back("base second"); }
    DECLARE_MESSAGE_MAP()
};

// The second name is the class whose map is searched when this one has no entry.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_COMMAND(10, OnFirst)
    ON_COMMAND(20, OnSecond)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
protected:
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) {
        Log.push_back("derived key " + std::to_string(key));
        // The base handler runs only because of this call; a match in the derived map ends the
        // search.
        CBaseWnd::OnKeyDown(key, repeat, flags);
    }
    afx_msg void OnFirst() { Log.push_back("derived first"); }
    afx_msg void OnMouseMove(UINT flags, CPoint point) {
        Log.push_back("move " + std::to_string(flags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }
    afx_msg void OnSize(UINT, int cx, int cy) {
        Log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // Sends itself another message first: Default must still act on WM_CLOSE.
    afx_msg void OnClose() {
        SendMessage(WM_KEYDOWN, 'Q', 0);
        Log.push_back("close default " + std::to_string(Default()));
    }
    DECLARE_MESSAGE_MAP()
};

// WM_CHAR and command 20 are left out on purpose, so that they reach the base map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_COMMAND(10, OnFirst)
END_MESSAGE_MAP()

class MessageMapTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Gives Window its handle; the base SetUp has to come first.
        CreateWindowRecord(&Window, "w", 0, 0, RECT{0, 26, 240, 294}, nullptr);
    }
    CDerivedWnd Window;
};

TEST_F(MessageMapTest, OwnEntriesWinThenBaseEntriesThenDefaultProcessing) {
    Window.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    Window.SendMessage(WM_CHAR, 'x', MAKELPARAM(3, 0x4000));
    Window.SendMessage(WM_COMMAND, MAKEWPARAM(10, 0), 0);
    Window.SendMessage(WM_COMMAND, MAKEWPARAM(20, 0), 0);
    Window.SendMessage(WM_COMMAND, MAKEWPARAM(30, 0), 0);  // listed nowhere: ignored
    // The character x is 120, its repeat count 3 comes from the low half of the argument, and its
    // flags, 0x4000 or 16384, from the high half.
    EXPECT_EQ(Window.Log,
              (std::vector<std::string>{"derived key 37", "base key 37", "base char 120 3 16384",
                                        "derived first", "base second"}));
    // Unlisted: default processing keeps the icon and hands back the previous one.
    auto icon = reinterpret_cast<LPARAM>(&Window);
    // The address serves only as a nonzero value to recognise. The first call finds no earlier
    // icon and returns 0.
    EXPECT_EQ(Window.SendMessage(WM_SETICON, ICON_BIG, icon), 0);
    EXPECT_EQ(Window.SendMessage(WM_SETICON, ICON_BIG, 0), icon);
}

TEST_F(MessageMapTest, HandlersGetTheirArgumentsDecoded) {
    // The x of -3 travels as 65533 in 16 bits and has to be read back as signed.
    Window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-3, 70));
    Window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 188));
    EXPECT_EQ(Window.Log, (std::vector<std::string>{"move 1 -3,70", "size 320x188"}));
}

TEST_F(MessageMapTest, DefaultActsOnTheMessageBeingHandledAfterANestedSend) {
    // Kept aside because m_hWnd is null once the window is closed.
    HWND window = Window.m_hWnd;
    Window.SendMessage(WM_CLOSE);
    // The nested key went through the map; Default then closed the window.
    ASSERT_FALSE(Window.Log.empty());
    EXPECT_EQ(Window.Log.front(), "derived key 81");
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Window.m_hWnd, nullptr);
}

}  // namespace
