// The windowed game played for real on a virtual X display: the title
// dismissed, a block dragged with the mouse, the window's pixels checked
// against a headless run of the same input, the window closed with its close
// request and the store found written.

#include <gtest/gtest.h>

#include "scenario.h"
// After everything else: the X headers define None, Bool, Status and the like.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

using namespace std::chrono_literals;

constexpr int ZOOM = 2, WIDTH = 240, HEIGHT = 320;

bool Installed(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Exit status of child, or -1 while it still runs after limit.
int Reap(pid_t child, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    for (int status = 0;; std::this_thread::sleep_for(20ms)) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > end) return -1;
    }
}

void Stop(pid_t& child) {
    if (child <= 0) return;
    if (Reap(child, 0ms) < 0) {
        kill(child, SIGKILL);
        Reap(child, 2000ms);
    }
    child = -1;
}

class DesktopGame : public testing::Test {
protected:
    void SetUp() override {
        if (!Installed("Xvfb") || !Installed("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Server = fork();
        if (Server == 0) {
            close(fds[0]);
            freopen("/dev/null", "w", stderr);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x800x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;  // Xvfb writes the display number it chose
        for (char c = 0; read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        Name = ":" + number;
        X = XOpenDisplay(Name.c_str());
        ASSERT_NE(X, nullptr);
    }

    void TearDown() override {
        Stop(Game);
        if (X != nullptr) XCloseDisplay(X);
        if (Server > 0) kill(Server, SIGTERM);
        Stop(Server);
    }

    int Xdotool(const std::string& args, const std::string& out = "/dev/null") {
        return std::system(
            ("DISPLAY=" + Name + " timeout 20 xdotool " + args + " > " + out).c_str());
    }

    Window GameWindow() {
        Xdotool("search --sync --onlyvisible --name '^Zolt$'", Box.Path("window.txt"));
        unsigned long id = 0;
        std::istringstream(Box.Read("window.txt")) >> id;
        return static_cast<Window>(id);
    }

    // Window pixels that differ from the emulated screen of shot, zoomed.
    long Mismatches(Window window, const std::string& shot) {
        int w = 0, h = 0, n = 0;
        unsigned char* rgb = stbi_load(shot.c_str(), &w, &h, &n, 3);
        XImage* image = XGetImage(X, window, 0, 0, WIDTH * ZOOM, HEIGHT * ZOOM, AllPlanes, ZPixmap);
        long wrong = rgb == nullptr || image == nullptr || w != WIDTH || h != HEIGHT ? -1 : 0;
        for (int y = 0; wrong >= 0 && y < HEIGHT * ZOOM; ++y)
            for (int x = 0; x < WIDTH * ZOOM; ++x) {
                const unsigned char* p = rgb + 3 * ((y / ZOOM) * WIDTH + x / ZOOM);
                unsigned long expected = p[0] << 16 | p[1] << 8 | p[2];
                wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != expected;
            }
        if (image != nullptr) XDestroyImage(image);
        stbi_image_free(rgb);
        return wrong;
    }

    // What the window manager's close button sends.
    void RequestClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
        XSendEvent(X, window, False, NoEventMask, &event);
        XFlush(X);
    }

    Sandbox Box;
    std::string Name;
    pid_t Server = -1, Game = -1;
    Display* X = nullptr;
};

TEST_F(DesktopGame, DragAMoveAndCloseTheWindow) {
    // Cell (2,7) to cell (4,7), in client pixels of the low-resolution game window.
    Outcome reference = Box.Play("key SPACE\ndown 88 174\nmove 120 174\nup 120 174\nshot " +
                                     Box.Path("reference.png") + "\n",
                                 {"--qvga"});
    ASSERT_EQ(reference.Exit, 0) << reference.Stderr;
    std::filesystem::remove(Box.Path("store.reg"));

    Game = fork();
    if (Game == 0) {
        setenv("DISPLAY", Name.c_str(), 1);
        // The desktop's system libraries (D-Bus, the video drivers SDL loads) keep
        // what they allocate until the end; the headless runs check the game's own.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(ZOLT_EXE, ZOLT_EXE, "--qvga", "--zoom", "2", "--store", Box.Path("store.reg").c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    Window window = GameWindow();
    ASSERT_NE(window, 0u) << "no window appeared";
    std::string w = " --window " + std::to_string(window) + " ";
    // Space dismisses the title, Enter the first level's hint; then the drag.
    ASSERT_EQ(Xdotool("mousemove" + w + "10 10 key space sleep 0.3 key Return sleep 0.3"), 0);
    ASSERT_EQ(Xdotool("mousemove" + w + "176 400 mousedown 1 sleep 0.2 mousemove" + w +
                      "208 400 sleep 0.1 mousemove" + w + "240 400 sleep 0.2 mouseup 1"),
              0);
    long wrong = -1;
    for (int i = 0; i < 100 && wrong != 0; ++i, std::this_thread::sleep_for(50ms))
        wrong = Mismatches(window, Box.Path("reference.png"));
    EXPECT_EQ(wrong, 0) << "the window does not show the moved block";

    RequestClose(window);
    EXPECT_EQ(Reap(Game, 10000ms), 0);
    Game = -1;
    EXPECT_EQ(StoredValue(Box.Path("store.reg")), 0);
}

}  // namespace
