// The program's weight as a player and a script meet it, measured from
// outside on the built zolt (or the one --program= names):
// - the desktop window under Xvfb: time from the start to the title on the
//   display, CPU per frame while blocks slide and fall, peak RSS;
// - the scripted headless run over a long script with a shot after every
//   move: peak RSS beside the pixel memory a session holds.
// Each is one whole run of the program; run with --benchmark_repetitions=5
// for medians.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/host/session_memory.h"
#include "platform/winuser.h"
#include "tests/support/temp_folder.h"
#include "virtual_display.h"
// After everything else: the X headers define None, Bool and the like.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double MIB = 1024.0 * 1024.0;
// Moves played, each undone by a restart but the last: in the window, and
// with a shot after each in the headless run.
constexpr int WINDOW_MOVES = 20;
constexpr int SHOT_MOVES = 100;

std::string& Program() {
    static std::string program = ZOLT_EXE;
    return program;
}

// A key as a script, xdotool and the program's own input name it.
struct BenchKey {
    const char* Script;
    const char* Xdotool;
    UINT Code;
};

constexpr BenchKey SPACE{"SPACE", "space", VK_SPACE};
constexpr BenchKey RIGHT{"RIGHT", "Right", VK_RIGHT};
constexpr BenchKey RESTART{"E", "e", 'E'};

// The keys of move number cycle: level 1 restarted after the first, then its
// first block slid three columns and dropped two rows.
std::vector<BenchKey> MoveKeys(int cycle) {
    std::vector<BenchKey> keys;
    if (cycle > 0) keys.push_back(RESTART);
    keys.insert(keys.end(), {SPACE, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, SPACE});
    return keys;
}

// The moves as script lines, a shot after each when shot names a file.
std::string PlayScript(int moves, const std::string& shot) {
    std::string script;
    for (int cycle = 0; cycle < moves; ++cycle) {
        for (const BenchKey& key : MoveKeys(cycle))
            script += std::string("key ") + key.Script + "\n";
        if (!shot.empty()) script += "shot " + shot + "\n";
    }
    return script;
}

// And as xdotool key names.
std::string PlayKeys() {
    std::string keys;
    for (int cycle = 0; cycle < WINDOW_MOVES; ++cycle)
        for (const BenchKey& key : MoveKeys(cycle)) keys += std::string(" ") + key.Xdotool;
    return keys;
}

struct Ended {
    int Code = -1;
    double PeakRssMiB = 0;
};

// Waits for child to end, killing it after limit.
Ended Reap(pid_t child, std::chrono::milliseconds limit = 10s) {
    Ended ended;
    struct rusage usage {};
    int status = 0;
    pid_t reaped = 0;
    for (auto end = Clock::now() + limit; reaped == 0; std::this_thread::sleep_for(5ms)) {
        reaped = wait4(child, &status, WNOHANG, &usage);
        if (reaped == 0 && Clock::now() > end) {
            kill(child, SIGKILL);
            reaped = wait4(child, &status, 0, &usage);
        }
    }
    if (reaped != child) return ended;
    ended.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ended.PeakRssMiB = static_cast<double>(usage.ru_maxrss) * 1024 / MIB;
    return ended;
}

// Seconds of CPU the child has used so far, all its threads together.
double CpuSeconds(pid_t child) {
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(child, &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

pid_t StartHeadless(const std::vector<std::string>& extra, const std::string& out) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!freopen(out.c_str(), "w", stdout)) _exit(127);
    std::vector<std::string> args = {Program(), "--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// The frame counts the run's dump lines print, in order.
std::vector<long long> DumpedFrames(const std::string& out) {
    std::ifstream in(out);
    std::vector<long long> frames;
    for (std::string line; std::getline(in, line);)
        if (size_t at = line.find("\"frames\":"); at != std::string::npos)
            frames.push_back(std::stoll(line.substr(at + 9)));
    return frames;
}

// The game's window once it is shown: a child of the root named Zolt.
// The game's title, alone or with its status after it ("Zolt - Level 1 ...").
bool IsGameTitle(const std::string& title) {
    return title == "Zolt" || title.rfind("Zolt - ", 0) == 0;
}

Window FindGame(::Display* x) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(x, children[i], &name) != 0 && IsGameTitle(name) &&
            XGetWindowAttributes(x, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable)
            found = children[i];
        if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Whether the middle row of the window shows that of picture at zoom: a
// cheap look, which keeps the display server free for the game.
bool MiddleRowShown(::Display* x, Window window, const Picture& picture, int zoom) {
    int row = picture.Height / 2;
    XImage* image =
        XGetImage(x, window, 0, row * zoom, picture.Width * zoom, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool shown = true;
    for (int i = 0; i < picture.Width * zoom && shown; ++i)
        shown =
            (XGetPixel(image, i, 0) & 0xFFFFFF) == picture.Pixels[row * picture.Width + i / zoom];
    XDestroyImage(image);
    return shown;
}

// Whether the window shows picture at zoom: its middle row first, which is quick.
bool Shows(const VirtualDisplay& screen, Window window, const Picture& picture, int zoom) {
    return MiddleRowShown(screen.X(), window, picture, zoom) &&
           screen.Mismatches(window, picture, zoom) == 0;
}

// Waits until the window shows picture at zoom; false after limit.
bool WaitForPicture(const VirtualDisplay& screen, Window window, const Picture& picture, int zoom,
                    std::chrono::milliseconds limit = 10s) {
    for (auto end = Clock::now() + limit; Clock::now() < end; std::this_thread::sleep_for(1ms))
        if (Shows(screen, window, picture, zoom)) return true;
    return false;
}

// What the window should show, from a headless run of the same input, and
// the frames the moves take.
struct Reference {
    Picture Title, Level, Final;
    long long Frames = 0;
};

std::optional<Reference> MakeReference(const TempFolder& folder) {
    std::ofstream(folder / "reference.txt")
        << "shot " << (folder / "title.png") << "\nkey SPACE\ndump\nshot " << (folder / "level.png")
        << "\n"
        << PlayScript(WINDOW_MOVES, "") << "dump\nshot " << (folder / "final.png") << "\n";
    pid_t run =
        StartHeadless({"--store", folder / "reference.reg", "--script", folder / "reference.txt"},
                      folder / "reference.out");
    Reap(run, 60s);
    std::vector<long long> frames = DumpedFrames(folder / "reference.out");
    if (frames.size() != 2) return std::nullopt;
    Reference reference{ReadPng(folder / "title.png"), ReadPng(folder / "level.png"),
                        ReadPng(folder / "final.png"), frames[1] - frames[0]};
    return reference;
}

struct DesktopFigures {
    double FirstFrameSeconds, CpuPerFrameSeconds, PeakRssMiB;
    long long Frames;
};

// The windowed game at zoom, SDL's renderer hint (SDL_RENDER_DRIVER) set to
// renderer unless it is empty.
std::optional<DesktopFigures> MeasureDesktop(int zoom, const std::string& renderer,
                                             std::string* failure) {
    TempFolder folder("zolt-bench");
    std::optional<Reference> reference = MakeReference(folder);
    if (!reference) return *failure = "the headless reference run failed", std::nullopt;
    VirtualDisplay screen(zoom == 1 ? "1024x768x24" : "1600x1400x24");
    if (screen.X() == nullptr) return *failure = screen.Failure(), std::nullopt;
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    Clock::time_point start = Clock::now();
    pid_t game =
        screen.Launch({Program(), "--zoom", std::to_string(zoom), "--store", folder / "store.reg"});
    unsetenv("SDL_RENDER_DRIVER");
    // The window is looked for anew each time: SDL may make it again for a renderer.
    Window window = 0;
    bool shown = false;
    for (auto end = start + 10s; !shown && Clock::now() < end; std::this_thread::sleep_for(1ms)) {
        window = FindGame(screen.X());
        shown = window != 0 && Shows(screen, window, reference->Title, zoom);
    }
    DesktopFigures figures{};
    figures.FirstFrameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::string w = " --window " + std::to_string(window);
    // Space ends the title, Return the first level's hint; then the moves.
    bool played = shown &&
                  screen.Run("xdotool key" + w + " space sleep 0.3 key" + w + " Return") == 0 &&
                  WaitForPicture(screen, window, reference->Level, zoom);
    double cpu = CpuSeconds(game);
    played = played && screen.Run("xdotool key --delay 20" + w + PlayKeys()) == 0 &&
             WaitForPicture(screen, window, reference->Final, zoom, 20s);
    std::this_thread::sleep_for(200ms);  // the frames after the last change
    figures.CpuPerFrameSeconds = (CpuSeconds(game) - cpu) / static_cast<double>(reference->Frames);
    figures.Frames = reference->Frames;
    if (window != 0) screen.PressCloseBox(window);
    Ended ended = Reap(game);
    figures.PeakRssMiB = ended.PeakRssMiB;
    if (!played || ended.Code != 0)
        return *failure = "the game did not play as its headless run did", std::nullopt;
    return figures;
}

void BM_Desktop(benchmark::State& state, const std::string& renderer) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        return state.SkipWithError("Xvfb and xdotool are not installed");
    for (auto _ : state) {
        std::string failure;
        std::optional<DesktopFigures> figures =
            MeasureDesktop(static_cast<int>(state.range(0)), renderer, &failure);
        if (!figures) return state.SkipWithError(failure.c_str());
        state.SetIterationTime(figures->FirstFrameSeconds);
        state.counters["first_frame_ms"] = figures->FirstFrameSeconds * 1e3;
        state.counters["cpu_ms_per_frame"] = figures->CpuPerFrameSeconds * 1e3;
        state.counters["peak_rss_MiB"] = figures->PeakRssMiB;
        state.counters["frames"] = static_cast<double>(figures->Frames);
    }
}

// The pixel memory of a VGA session playing the same moves, measured once.
const SessionMemory& VgaSessionMemory() {
    static const SessionMemory memory = [] {
        std::vector<UINT> keys = {VK_SPACE};
        for (int cycle = 0; cycle < SHOT_MOVES; ++cycle)
            for (const BenchKey& key : MoveKeys(cycle)) keys.push_back(key.Code);
        return MeasureSessionMemory(480, 640, keys);
    }();
    return memory;
}

void BM_Headless(benchmark::State& state) {
    const SessionMemory& pixels = VgaSessionMemory();
    for (auto _ : state) {
        TempFolder folder("zolt-bench");
        std::ofstream(folder / "long.txt") << "key SPACE\n"
                                           << PlayScript(SHOT_MOVES, folder / "shot.png");
        Clock::time_point start = Clock::now();
        Ended ended =
            Reap(StartHeadless({"--store", folder / "store.reg", "--script", folder / "long.txt"},
                               "/dev/null"),
                 120s);
        if (ended.Code != 0) return state.SkipWithError("the headless run failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["peak_rss_MiB"] = ended.PeakRssMiB;
        state.counters["pixel_MiB"] = static_cast<double>(pixels.Total()) / MIB;
        state.counters["bitmaps_MiB"] = static_cast<double>(pixels.Bitmaps) / MIB;
        state.counters["undo_MiB"] = static_cast<double>(pixels.UndoStore) / MIB;
        state.counters["rss_per_pixel_memory"] =
            ended.PeakRssMiB * MIB / static_cast<double>(pixels.Total());
        state.counters["shots"] = SHOT_MOVES;
    }
}

BENCHMARK_CAPTURE(BM_Desktop, Chosen, std::string())
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Desktop, OpenGL, std::string("opengl"))
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Headless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // --program=PATH measures another build of the game.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--program=", 0) == 0)
            Program() = arg.substr(10);
        else
            rest.push_back(argv[i]);
    }
    // Windows come and go while they are looked for (SDL makes some anew):
    // a request about one that has gone is no fault of the measurement.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
