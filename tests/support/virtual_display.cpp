/*
 * Runs an Xvfb server as a child process, connects to it through Xlib, starts programs on it and
 * compares their windows' pixels with pictures. The constructor starts the server and learns its
 * display number before it opens the connection, and that number then reaches launched programs
 * and shell commands as DISPLAY. A failure on the way leaves its reason in Why and the connection
 * null, so X() has to be checked before the window methods are used. The destructor closes the
 * connection before it stops the server.
 */
#include "virtual_display.h"

// After our own header: the X headers define None, Bool and the like.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

int WaitForChild(pid_t child, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The sleep is the loop's step, so the first look comes at once and a child that has already
    // ended costs no delay.
    for (int status = 0;; std::this_thread::sleep_for(20ms)) {
        if (waitpid(child, &status, WNOHANG) == child) return ExitStatus(status);
        if (std::chrono::steady_clock::now() > end) return -1;
    }
}

void StopChild(pid_t* child) {
    if (*child <= 0) return;
    // This poll reaps a child that ended by itself; -1 means it has not been reaped, so its pid
    // cannot have passed to another process.
    if (WaitForChild(*child, 0ms) < 0) {
        kill(*child, SIGKILL);
        WaitForChild(*child, 2000ms);
    }
    *child = -1;
}

VirtualDisplay::VirtualDisplay(const std::string& screen) {
    Start(screen);
    if (Why.empty()) Open();
}

VirtualDisplay::~VirtualDisplay() {
    if (Connection != nullptr) XCloseDisplay(Connection);
    // The server gets 5 s to end on SIGTERM before StopChild kills it; once it has been reaped,
    // Server is -1 and StopChild does nothing.
    if (Server > 0) {
        kill(Server, SIGTERM);
        if (WaitForChild(Server, 5000ms) >= 0) Server = -1;
        StopChild(&Server);
    }
}

// Xvfb picks a free display number itself and writes it to a pipe.
void VirtualDisplay::Start(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) {
        Why = "no pipe for Xvfb";
        return;
    }
    Server = fork();
    if (Server == 0) {
        close(fds[0]);
        freopen("/dev/null", "w", stderr);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // If the test kept this end open too, a server that died early would never bring the read
    // below to an end of file.
    close(fds[1]);
    // The number ends with a newline; the pipe stays open until it has come.
    std::string number;
    for (char c = 0; read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
    close(fds[0]);
    if (number.empty()) Why = "Xvfb did not start";
    DisplayName = ":" + number;
}

void VirtualDisplay::Open() {
    // 250 tries 20 ms apart give the server about 5 s to accept the connection.
    for (int i = 0; i < 250 && Connection == nullptr; ++i) {
        Connection = XOpenDisplay(DisplayName.c_str());
        if (Connection == nullptr) std::this_thread::sleep_for(20ms);
    }
    if (Connection == nullptr) Why = "cannot open display " + DisplayName;
}

pid_t VirtualDisplay::Launch(const std::vector<std::string>& args,
                             const std::filesystem::path& errors) const {
    pid_t pid = fork();
    if (pid != 0) return pid;
    // Set after the fork, so the test's own environment stays as it was.
    setenv("DISPLAY", DisplayName.c_str(), 1);
    // The desktop's system libraries (D-Bus, the video drivers SDL loads) keep
    // what they allocate until the end; leaks of the programs' own code are
    // checked by their headless runs.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (!errors.empty()) freopen(errors.c_str(), "w", stderr);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

int VirtualDisplay::Run(const std::string& command, std::string* out) const {
    // When the 20 s run out, timeout stops the command and ends with 124, which becomes the status
    // returned.
    FILE* pipe = popen(("DISPLAY=" + DisplayName + " timeout 20 " + command).c_str(), "r");
    if (pipe == nullptr) return -1;
    std::string text;
    char buffer[256];
    // Reading to the end before pclose keeps a command with much output from blocking on a full
    // pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    if (out != nullptr) *out = text;
    return ExitStatus(pclose(pipe));
}

unsigned long VirtualDisplay::FindWindow(const std::string& pattern) const {
    std::string out;
    Run("xdotool search --sync --onlyvisible --name '" + pattern + "'", &out);
    unsigned long id = 0;
    // Only the first id is read; without output the extraction fails and id stays 0.
    std::istringstream(out) >> id;
    return id;
}

namespace {

// Pixels of the width x height image of window that differ from picture shown
// at zoom with its top-left at (left, top) and black elsewhere.
long CountMismatches(::Display* display, unsigned long window, int width, int height,
                     const Picture& picture, int zoom, int left, int top) {
    if (picture.Pixels.empty()) return -1;
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    long wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int px = (x - left) / zoom, py = (y - top) / zoom;
            // Division rounds toward zero, so px alone cannot tell the border: with left 10 and
            // zoom 2, x = 9 gives -1 / 2 = 0. Hence the tests against left and top.
            bool inside = x >= left && y >= top && px < picture.Width && py < picture.Height;
            uint32_t expected = inside ? picture.Pixels[py * picture.Width + px] : 0;
            wrong += (XGetPixel(image, x, y) & 0xFFFFFF) != expected;
        }
    XDestroyImage(image);
    return wrong;
}

}  // namespace

long VirtualDisplay::Mismatches(unsigned long window, const Picture& picture, int zoom) const {
    return CountMismatches(Connection, window, picture.Width * zoom, picture.Height * zoom, picture,
                           zoom, 0, 0);
}

std::pair<int, int> VirtualDisplay::Size(unsigned long window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(Connection, window, &attributes) == 0) return {0, 0};
    return {attributes.width, attributes.height};
}

void VirtualDisplay::PressCloseBox(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(Connection, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(Connection, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(Connection, window, False, NoEventMask, &event);
    XFlush(Connection);
}

long VirtualDisplay::FittedMismatches(unsigned long window, const Picture& picture) const {
    auto [width, height] = Size(window);
    if (picture.Pixels.empty() || width == 0) return -1;
    // A 1024x768 window and a 240x320 picture give min(4, 2) = 2, so the picture starts at ((1024
    // - 480) / 2, (768 - 640) / 2) = (272, 64). The empty picture was turned away above, before
    // its zero size could be divided by.
    int zoom = std::max(1, std::min(width / picture.Width, height / picture.Height));
    return CountMismatches(Connection, window, width, height, picture, zoom,
                           (width - picture.Width * zoom) / 2,
                           (height - picture.Height * zoom) / 2);
}
