// The first level's hint opens over the board: dismissing the title repaints
// before it shows the message. Run in process, where a message box can see
// which frames have been composed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "platform/ui/window.h"
#include "tests/app/game_run.h"

namespace {

struct Seen {
    std::string Caption;
    int64_t Frames;
};
std::vector<Seen> Boxes;

int Record(HWND, const char*, const char* caption, UINT) {
    Boxes.push_back({caption, FramesComposed()});
    return IDOK;
}

TEST(TitleOrder, BoardFrameIsShownBeforeTheHint) {
    SetMessageBoxHandler(&Record);
    for (bool stylus : {false, true}) {
        SCOPED_TRACE(stylus ? "stylus" : "space");
        Boxes.clear();
        int64_t framesBefore = -1;
        RunGame(240, 320, {[&] {
                    framesBefore = FramesComposed();
                    if (stylus) {
                        POINT p{Game.BoardOriginX, Game.BoardOriginY};
                        ClientToScreen(GetMainWindow(), &p);
                        QueueStylus(StylusAction::Down, p);
                        QueueStylus(StylusAction::Up, p);
                    } else {
                        QueueKey(VK_SPACE, ' ');
                    }
                }});
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Caption, stylus ? "Info" : "Zolt");
        // GameStarted is set before the repaint, so this frame shows the board.
        EXPECT_EQ(Boxes[0].Frames, framesBefore + 1);
    }
    SetMessageBoxHandler(nullptr);
}

}  // namespace
