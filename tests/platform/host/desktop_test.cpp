// The desktop host for real: zolt-uitest in a window on a virtual X display,
// clicked and typed into with xdotool, its window's pixels read back from the
// display and compared with the emulated screen the program writes itself.

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "virtual_display.h"
// After everything else: the X headers define None, Bool and the like.
#include <X11/Xlib.h>
#include <signal.h>
#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int ZOOM = 2;
constexpr int WIDTH = 240;
constexpr int HEIGHT = 320;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        Screen.emplace("1024x768x24");
        ASSERT_NE(Screen->X(), nullptr) << Screen->Failure();
    }

    void TearDown() override {
        StopChild(&Program);
        Screen.reset();
    }

    // The window's place on the display once it has stopped moving into it.
    bool WaitUntilPlaced(Window window) {
        ::Display* display = Screen->X();
        int lastX = -1, lastY = -1, still = 0;
        for (int i = 0; i < 250 && still < 5; ++i) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                  &child);
            still = x == lastX && y == lastY ? still + 1 : 0;
            lastX = x;
            lastY = y;
            std::this_thread::sleep_for(20ms);
        }
        return still >= 5;
    }

    // Waits until the program has written a complete picture to path.
    bool WaitForFile(const fs::path& path) {
        for (int i = 0; i < 250; ++i) {
            if (!ReadPng(path).Pixels.empty()) {
                std::this_thread::sleep_for(100ms);
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    TempFolder Temp{"zolt-desktop"};
    const fs::path Dir = Temp.Path;
    std::optional<VirtualDisplay> Screen;
    pid_t Program = -1;
};

TEST_F(DesktopHostTest, ClicksAndKeysReachTheProgramAndTheWindowShowsTheEmulatedScreen) {
    fs::path shot = Dir / "screen.png";
    fs::path errors = Dir / "errors.txt";
    Program = Screen->Launch({UITEST_PATH, "--qvga", "--zoom", std::to_string(ZOOM), "--store",
                              (Dir / "store.reg").string(), "--shot-file", shot.string()},
                             errors);
    Window window = Screen->FindWindow("^UI test$");
    ASSERT_NE(window, 0u) << "no window appeared";
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(Screen->X(), window, &attributes), 0);
    EXPECT_EQ(attributes.width, WIDTH * ZOOM);
    EXPECT_EQ(attributes.height, HEIGHT * ZOOM);

    ASSERT_TRUE(WaitUntilPlaced(window));

    std::string w = std::to_string(window);
    auto at = [&](int x, int y) {
        return std::to_string(x * ZOOM) + " " + std::to_string(y * ZOOM);
    };
    // A first shot shows the program is taking input before the test goes on.
    ASSERT_EQ(Screen->Run("xdotool mousemove --window " + w + " " + at(200, 200) + " key s"), 0);
    ASSERT_TRUE(WaitForFile(shot)) << "the program took no key";
    fs::remove(shot);
    // A press on the dialog, then the Menu button and its first item (Count), then keys.
    ASSERT_EQ(Screen->Run("xdotool mousemove --window " + w + " " + at(100, 100) + " click 1"), 0);
    ASSERT_EQ(Screen->Run("xdotool mousemove --window " + w + " " + at(10, 310) + " click 1"), 0);
    ASSERT_EQ(Screen->Run("xdotool mousemove --window " + w + " " + at(30, 164) + " click 1"), 0);
    ASSERT_EQ(Screen->Run("xdotool mousemove --window " + w + " " + at(200, 200) + " key b s"), 0);
    ASSERT_TRUE(WaitForFile(shot)) << "the program wrote no screen";

    Picture screen = ReadPng(shot);
    ASSERT_EQ(screen.Width, WIDTH);
    ASSERT_EQ(screen.Height, HEIGHT);
    EXPECT_EQ(screen.Pixels[100 * WIDTH + 100], 0xC80000u);  // the press's mark
    EXPECT_EQ(screen.Pixels[200 * WIDTH + 200], 0xC8F0FAu);  // the second shade: Count ran once
    EXPECT_EQ(Screen->Mismatches(window, screen, ZOOM), 0);

    // The window's close request ends the program through its normal path.
    kill(Program, SIGTERM);
    EXPECT_EQ(WaitForChild(Program, 10000ms), 0);
    Program = -1;
    std::ifstream in(errors);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("uitest: destroyed"), std::string::npos) << log;
}

}  // namespace
