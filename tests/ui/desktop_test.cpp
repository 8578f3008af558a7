// The desktop host for real: zolt-uitest in a window on a virtual X display,
// clicked and typed into with xdotool, its window's pixels read back from the
// display and compared with the emulated screen the program writes itself.

#include <gtest/gtest.h>
// After the test framework: the X headers define None, Bool and the like.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int ZOOM = 2;
constexpr int WIDTH = 240;
constexpr int HEIGHT = 320;

bool OnPath(const char* program) {
    std::string command = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& display, const fs::path& errors) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    // The desktop's system libraries keep allocations past exit; leaks of our
    // own code are checked by the headless runs of the same program.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (!errors.empty()) freopen(errors.c_str(), "w", stderr);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Exit status of pid, or -1 when it has not ended within the time.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are not installed";
        std::string pattern = (fs::temp_directory_path() / "zolt-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        StartDisplay();
    }

    void TearDown() override {
        if (Program > 0 && WaitFor(Program, 0ms) < 0) {
            kill(Program, SIGKILL);
            WaitFor(Program, 2000ms);
        }
        if (Display != nullptr) XCloseDisplay(Display);
        if (Server > 0) {
            kill(Server, SIGTERM);
            WaitFor(Server, 5000ms);
        }
        if (!Dir.empty()) fs::remove_all(Dir);
    }

    // Xvfb picks a free display number itself and writes it to a pipe.
    void StartDisplay() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        Server = fork();
        if (Server == 0) {
            close(fds[0]);
            freopen("/dev/null", "w", stderr);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number ends with a newline; the pipe stays open until it has come.
        std::string number;
        for (char c = 0; read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        Name = ":" + number;
        for (int i = 0; i < 250 && Display == nullptr; ++i) {
            Display = XOpenDisplay(Name.c_str());
            if (Display == nullptr) std::this_thread::sleep_for(20ms);
        }
        ASSERT_NE(Display, nullptr) << "cannot open display " << Name;
    }

    int Tool(const std::string& command) {
        return std::system(("DISPLAY=" + Name + " timeout 20 " + command + " > /dev/null 2>&1").c_str());
    }

    // Window id of the program's window, once it is mapped.
    Window FindWindow() {
        std::string out = (Dir / "window.txt").string();
        std::system(("DISPLAY=" + Name + " timeout 20 xdotool search --sync --onlyvisible --name '^Zolt$' > " + out)
                        .c_str());
        std::ifstream in(out);
        unsigned long id = 0;
        in >> id;
        return static_cast<Window>(id);
    }

    // The window's place on the display once it has stopped moving into it.
    bool WaitUntilPlaced(Window window) {
        int lastX = -1, lastY = -1, still = 0;
        for (int i = 0; i < 250 && still < 5; ++i) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(Display, window, DefaultRootWindow(Display), 0, 0, &x, &y, &child);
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
            int w, h, n;
            if (fs::exists(path) && stbi_info(path.c_str(), &w, &h, &n) != 0) {
                std::this_thread::sleep_for(100ms);
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Pixels of the emulated screen as the program wrote them, 0xRRGGBB.
    std::vector<uint32_t> ReadShot(const fs::path& path) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        std::vector<uint32_t> pixels;
        if (data == nullptr || w != WIDTH || h != HEIGHT) return pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.push_back(uint32_t(data[3 * i]) << 16 | uint32_t(data[3 * i + 1]) << 8 | data[3 * i + 2]);
        stbi_image_free(data);
        return pixels;
    }

    // Window pixels that differ from the shot scaled by the zoom.
    int Mismatches(Window window, const std::vector<uint32_t>& shot) {
        XImage* image = XGetImage(Display, window, 0, 0, WIDTH * ZOOM, HEIGHT * ZOOM, AllPlanes, ZPixmap);
        if (image == nullptr) return -1;
        int wrong = 0;
        for (int y = 0; y < HEIGHT * ZOOM; ++y)
            for (int x = 0; x < WIDTH * ZOOM; ++x)
                wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != shot[(y / ZOOM) * WIDTH + x / ZOOM];
        XDestroyImage(image);
        return wrong;
    }

    fs::path Dir;
    std::string Name;
    pid_t Server = -1;
    pid_t Program = -1;
    ::Display* Display = nullptr;
};

TEST_F(DesktopHostTest, ClicksAndKeysReachTheProgramAndTheWindowShowsTheEmulatedScreen) {
    fs::path shot = Dir / "screen.png";
    fs::path errors = Dir / "errors.txt";
    Program = Spawn({UITEST_PATH, "--qvga", "--zoom", std::to_string(ZOOM), "--store", (Dir / "store.reg").string(),
                     "--shot-file", shot.string()},
                    Name, errors);
    Window window = FindWindow();
    ASSERT_NE(window, 0u) << "no window appeared";
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(Display, window, &attributes), 0);
    EXPECT_EQ(attributes.width, WIDTH * ZOOM);
    EXPECT_EQ(attributes.height, HEIGHT * ZOOM);

    ASSERT_TRUE(WaitUntilPlaced(window));

    std::string w = std::to_string(window);
    auto at = [&](int x, int y) { return std::to_string(x * ZOOM) + " " + std::to_string(y * ZOOM); };
    // A first shot shows the program is taking input before the test goes on.
    ASSERT_EQ(Tool("xdotool mousemove --window " + w + " " + at(200, 200) + " key s"), 0);
    ASSERT_TRUE(WaitForFile(shot)) << "the program took no key";
    fs::remove(shot);
    // A press on the dialog, then the Menu button and its first item (Count), then keys.
    ASSERT_EQ(Tool("xdotool mousemove --window " + w + " " + at(100, 100) + " click 1"), 0);
    ASSERT_EQ(Tool("xdotool mousemove --window " + w + " " + at(10, 310) + " click 1"), 0);
    ASSERT_EQ(Tool("xdotool mousemove --window " + w + " " + at(30, 164) + " click 1"), 0);
    ASSERT_EQ(Tool("xdotool mousemove --window " + w + " " + at(200, 200) + " key b s"), 0);
    ASSERT_TRUE(WaitForFile(shot)) << "the program wrote no screen";

    std::vector<uint32_t> screen = ReadShot(shot);
    ASSERT_EQ(screen.size(), size_t(WIDTH * HEIGHT));
    EXPECT_EQ(screen[100 * WIDTH + 100], 0xC80000u);  // the press's mark
    EXPECT_EQ(screen[200 * WIDTH + 200], 0xC8F0FAu);  // the second shade: Count ran once
    EXPECT_EQ(Mismatches(window, screen), 0);

    // The window's close request ends the program through its normal path.
    kill(Program, SIGTERM);
    EXPECT_EQ(WaitFor(Program, 10000ms), 0);
    Program = -1;
    std::ifstream in(errors);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("uitest: destroyed"), std::string::npos) << log;
}

}  // namespace
