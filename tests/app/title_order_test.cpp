// The first level's hint opens over the board: dismissing the title repaints
// before it shows the message. Run in process, where a message box can see
// which frames have been composed.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/puzzle_app.h"
#include "engine/gamestate.h"
#include "platform/registry.h"
#include "platform/ui/window.h"

namespace {

// Feeds one input, then closes the program.
class OneInputHost : public UiHost {
public:
    explicit OneInputHost(bool stylus) : Stylus(stylus) {}

    bool WaitForInput() override {
        if (Done) return false;
        Done = true;
        FramesBefore = FramesComposed();
        if (Stylus) {
            POINT p{Game.BoardOriginX, Game.BoardOriginY};
            ClientToScreen(GetMainWindow(), &p);
            QueueStylus(StylusAction::Down, p);
            QueueStylus(StylusAction::Up, p);
        } else {
            QueueKey(VK_SPACE, ' ');
        }
        RequestClose();
        return true;
    }
    bool OpenAddress(const char*) override { return false; }

    bool Stylus;
    bool Done = false;
    int64_t FramesBefore = -1;
};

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
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zolt-title-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SetRegistryStorePath((dir / "store.reg").string());
    SetMessageBoxHandler(&Record);
    for (bool stylus : {false, true}) {
        SCOPED_TRACE(stylus ? "stylus" : "space");
        Game = GameState{};
        Boxes.clear();
        SetupScreen(240, 320);
        OneInputHost host(stylus);
        SetUiHost(&host);
        if (theApp.InitInstance()) theApp.Run();
        theApp.ExitInstance();
        ResetWindowSystem();
        SetUiHost(nullptr);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Caption, stylus ? "Info" : "Zolt");
        // GameStarted is set before the repaint, so this frame shows the board.
        EXPECT_EQ(Boxes[0].Frames, host.FramesBefore + 1);
    }
    SetMessageBoxHandler(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
