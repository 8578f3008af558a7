// The program's weight as a player and a script meet it, measured from
// outside on the built zolt (or the one --program= names), and side by side
// on another build when --before= names its zolt:
// - the desktop window under Xvfb: time from the start to the title on the
//   display, CPU per frame while blocks slide and fall, peak RSS; beside it a
//   minimal SDL program presenting whole frames to its window's surface;
// - the scripted headless run: a long script with a shot after every move
//   (peak RSS beside the pixel memory a session holds), 100,000 moves without
//   a shot (time), and a 16 MiB script beside an empty one (peak RSS).
// The CPU per frame is counted from the first key of the moves to the screen
// they end on, which no frame before shows (the last key moves the focus to
// a block it never rests on during them), divided by the frames a headless
// run of the same keys composes: every frame of the count reached the
// display, and none after it. Each is one whole run of the program; run
// with --benchmark_repetitions=5 for medians.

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
// Moves played, each undone by a restart but the last: in the window, with
// a shot after each in a headless run, and without in a long one.
constexpr int WINDOW_MOVES = 20;
constexpr int SHOT_MOVES = 100;
constexpr int LONG_MOVES = 100'000;
constexpr size_t SCRIPT_BYTES = size_t{16} << 20;

// A key as a script, xdotool and the program's own input name it.
struct BenchKey {
    const char* Script;
    const char* Xdotool;
    UINT Code;
};

constexpr BenchKey SPACE{"SPACE", "space", VK_SPACE};
constexpr BenchKey RIGHT{"RIGHT", "Right", VK_RIGHT};
constexpr BenchKey RESTART{"E", "e", 'E'};
// After the moves: the focus on the level's second block, where it never is
// during them.
constexpr BenchKey LAST{"DOWN", "Down", VK_DOWN};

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

// As many moves as fit in bytes.
std::string MovesOfSize(size_t bytes) {
    std::string first = PlayScript(1, ""), again = PlayScript(2, "").substr(first.size());
    std::string script = "key SPACE\n" + first;
    while (script.size() + again.size() <= bytes) script += again;
    return script;
}

// The window's moves and its last key as xdotool key names.
std::string PlayKeys() {
    std::string keys;
    for (int cycle = 0; cycle < WINDOW_MOVES; ++cycle)
        for (const BenchKey& key : MoveKeys(cycle)) keys += std::string(" ") + key.Xdotool;
    return keys + " " + LAST.Xdotool;
}

struct Ended {
    int Code = -1;
    double PeakRssMiB = 0;
};

// Waits for child to end, killing it after limit. Its peak RSS counts that of
// this program when it was forked, the least it can be.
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

// A headless run of program, its output to out, killed after limit; its peak
// RSS measured by the small program between (see peak_rss.cpp).
Ended RunHeadless(const std::string& program, const std::vector<std::string>& extra,
                  const std::string& out, std::chrono::milliseconds limit) {
    TempFolder folder("zolt-bench");
    std::string rss = folder / "rss";
    pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout)) _exit(127);
        std::vector<std::string> args = {ZOLT_PEAK_RSS, rss, program, "--headless"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Ended ended = Reap(pid, limit);
    long kib = 0;
    std::ifstream(rss) >> kib;
    ended.PeakRssMiB = static_cast<double>(kib) * 1024 / MIB;
    return ended;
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

std::optional<Reference> MakeReference(const std::string& program, const TempFolder& folder) {
    std::ofstream(folder / "reference.txt")
        << "shot " << (folder / "title.png") << "\nkey SPACE\ndump\nshot " << (folder / "level.png")
        << "\n"
        << PlayScript(WINDOW_MOVES, "") << "key " << LAST.Script << "\ndump\nshot "
        << (folder / "final.png") << "\n";
    RunHeadless(program,
                {"--store", folder / "reference.reg", "--script", folder / "reference.txt"},
                folder / "reference.out", 60s);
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
std::optional<DesktopFigures> MeasureDesktop(const std::string& program, int zoom,
                                             const std::string& renderer, std::string* failure) {
    TempFolder folder("zolt-bench");
    std::optional<Reference> reference = MakeReference(program, folder);
    if (!reference) return *failure = "the headless reference run failed", std::nullopt;
    VirtualDisplay screen(zoom == 1 ? "1024x768x24" : "1600x1400x24");
    if (screen.X() == nullptr) return *failure = screen.Failure(), std::nullopt;
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    Clock::time_point start = Clock::now();
    pid_t game =
        screen.Launch({program, "--zoom", std::to_string(zoom), "--store", folder / "store.reg"});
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
    // The final screen shows only once the last frame has: the CPU counted
    // is that of every frame counted.
    double cpu = CpuSeconds(game);
    played = played && screen.Run("xdotool key --delay 20" + w + PlayKeys()) == 0 &&
             WaitForPicture(screen, window, reference->Final, zoom, 20s);
    figures.CpuPerFrameSeconds = (CpuSeconds(game) - cpu) / static_cast<double>(reference->Frames);
    figures.Frames = reference->Frames;
    if (window != 0) screen.PressCloseBox(window);
    Ended ended = Reap(game);
    figures.PeakRssMiB = ended.PeakRssMiB;
    if (!played || ended.Code != 0)
        return *failure = "the game did not play as its headless run did", std::nullopt;
    return figures;
}

void BM_Desktop(benchmark::State& state, const std::string& program, const std::string& renderer,
                int zoom) {
    if (!OnPath("Xvfb") || !OnPath("xdotool"))
        return state.SkipWithError("Xvfb and xdotool are not installed");
    for (auto _ : state) {
        std::string failure;
        std::optional<DesktopFigures> figures = MeasureDesktop(program, zoom, renderer, &failure);
        if (!figures) return state.SkipWithError(failure.c_str());
        state.SetIterationTime(figures->FirstFrameSeconds);
        state.counters["first_frame_ms"] = figures->FirstFrameSeconds * 1e3;
        state.counters["cpu_ms_per_frame"] = figures->CpuPerFrameSeconds * 1e3;
        state.counters["peak_rss_MiB"] = figures->PeakRssMiB;
        state.counters["frames"] = static_cast<double>(figures->Frames);
    }
}

// The least a window can do per frame: a minimal SDL program writes a whole
// VGA screen, scaled, into its window's surface and presents it, as often.
void BM_MinimalPresent(benchmark::State& state, int zoom) {
    if (!OnPath("Xvfb")) return state.SkipWithError("Xvfb is not installed");
    for (auto _ : state) {
        VirtualDisplay screen(zoom == 1 ? "1024x768x24" : "1600x1400x24");
        if (screen.X() == nullptr) return state.SkipWithError(screen.Failure().c_str());
        std::string out;
        Clock::time_point start = Clock::now();
        if (screen.Run("'" + std::string(ZOLT_MINIMAL_PRESENT) + "' 480 640 " +
                           std::to_string(zoom) + " 360",
                       &out) != 0)
            return state.SkipWithError("the minimal present failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["cpu_ms_per_frame"] = std::stod(out);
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

// One headless run of script; its time in seconds, or a negative one when it failed.
double RunScript(const std::string& program, const std::string& script, Ended* ended) {
    TempFolder folder("zolt-bench");
    std::ofstream(folder / "script.txt") << script;
    Clock::time_point start = Clock::now();
    *ended =
        RunHeadless(program, {"--store", folder / "store.reg", "--script", folder / "script.txt"},
                    "/dev/null", 600s);
    if (ended->Code != 0) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Headless(benchmark::State& state, const std::string& program) {
    const SessionMemory& pixels = VgaSessionMemory();
    for (auto _ : state) {
        TempFolder shots("zolt-bench");
        Ended ended;
        double seconds =
            RunScript(program, "key SPACE\n" + PlayScript(SHOT_MOVES, shots / "shot.png"), &ended);
        if (seconds < 0) return state.SkipWithError("the headless run failed");
        state.SetIterationTime(seconds);
        state.counters["peak_rss_MiB"] = ended.PeakRssMiB;
        state.counters["pixel_MiB"] = static_cast<double>(pixels.Total()) / MIB;
        state.counters["bitmaps_MiB"] = static_cast<double>(pixels.Bitmaps) / MIB;
        state.counters["undo_MiB"] = static_cast<double>(pixels.UndoStore) / MIB;
        state.counters["rss_per_pixel_memory"] =
            ended.PeakRssMiB * MIB / static_cast<double>(pixels.Total());
        state.counters["shots"] = SHOT_MOVES;
    }
}

// A long script no one looks at: 100,000 moves, no shot.
void BM_HeadlessMoves(benchmark::State& state, const std::string& program) {
    std::string script = "key SPACE\n" + PlayScript(LONG_MOVES, "") + "dump\n";
    for (auto _ : state) {
        Ended ended;
        double seconds = RunScript(program, script, &ended);
        if (seconds < 0) return state.SkipWithError("the headless run failed");
        state.SetIterationTime(seconds);
        state.counters["us_per_move"] = seconds * 1e6 / LONG_MOVES;
        state.counters["peak_rss_MiB"] = ended.PeakRssMiB;
    }
}

// The memory a script takes: peak RSS of a run of 16 MiB of moves beside
// that of an empty script.
void BM_ScriptMemory(benchmark::State& state, const std::string& program) {
    std::string script = MovesOfSize(SCRIPT_BYTES);
    for (auto _ : state) {
        Ended empty, full;
        double seconds = RunScript(program, "", &empty);
        double fullSeconds = RunScript(program, script, &full);
        if (seconds < 0 || fullSeconds < 0) return state.SkipWithError("the headless run failed");
        state.SetIterationTime(fullSeconds);
        state.counters["empty_rss_MiB"] = empty.PeakRssMiB;
        state.counters["script_rss_MiB"] = full.PeakRssMiB;
        state.counters["script_over_empty"] = full.PeakRssMiB / empty.PeakRssMiB;
    }
}

// Every benchmark, each for the program and then for the one before it
// (named .../before) when there is one.
void Register(const std::string& program, const std::string& before) {
    std::vector<std::pair<std::string, std::string>> programs = {{program, ""}};
    if (!before.empty()) programs.emplace_back(before, "/before");
    auto add = [&](const std::string& name, auto function, auto... arguments) {
        for (const auto& [path, suffix] : programs)
            benchmark::RegisterBenchmark((name + suffix).c_str(), function, path, arguments...)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    };
    add("BM_Desktop/Chosen/1", BM_Desktop, std::string(), 1);
    add("BM_Desktop/Chosen/2", BM_Desktop, std::string(), 2);
    add("BM_Desktop/OpenGL/1", BM_Desktop, std::string("opengl"), 1);
    for (int zoom : {1, 2})
        benchmark::RegisterBenchmark(("BM_MinimalPresent/" + std::to_string(zoom)).c_str(),
                                     BM_MinimalPresent, zoom)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    add("BM_Headless", BM_Headless);
    add("BM_HeadlessMoves", BM_HeadlessMoves);
    add("BM_ScriptMemory", BM_ScriptMemory);
}

}  // namespace

int main(int argc, char** argv) {
    // --program=PATH measures another build of the game; --before=PATH
    // measures one more beside it, each benchmark in turn.
    std::string program = ZOLT_EXE, before;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("--program=", 0) == 0)
            program = arg.substr(10);
        else if (arg.rfind("--before=", 0) == 0)
            before = arg.substr(9);
        else
            rest.push_back(argv[i]);
    }
    Register(program, before);
    // Windows come and go while they are looked for (SDL makes some anew):
    // a request about one that has gone is no fault of the measurement.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
