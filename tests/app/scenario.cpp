/*
 * Starts a program as a child process, gathers its exit status and output, and turns the output
 * lines that open with a brace into events that tests can query. Sandbox::Play writes a script
 * file and goes through Exec, which calls RunProgram on the built program. When the environment
 * asks for a twin, Exec also takes a snapshot of the folder before the run, so that the twin can
 * start from the same files and be compared afterwards. The remaining helpers build script lines,
 * stores, packs and boards, and read stored values back. Files left in a sandbox carry over from
 * one run to the next.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/level_format.h"
#include "engine/levels.h"
#include "tests/support/unprivileged.h"

// POSIX leaves this declaration to the program; Environment copies the list for the child.
extern char** environ;

namespace {

// Splits one flat JSON object into its keys and the JSON text of each value.
Event ParseEvent(const std::string& line) {
    // Values stay as raw JSON text, quotes included, and are decoded only when Str or Int asks. A
    // line without a brace gives an event with no fields.
    Event event;
    size_t i = line.find('{');
    if (i == std::string::npos) return event;
    ++i;
    auto skipString = [&](size_t from) {
        // From an opening quote this finds the index just past the closing one. A backslash skips
        // two characters, so an escaped quote does not end the string.
        size_t j = from + 1;
        while (j < line.size() && line[j] != '"') j += line[j] == '\\' ? 2 : 1;
        return j + 1;
    };
    while (i < line.size()) {
        size_t keyStart = line.find('"', i);
        if (keyStart == std::string::npos) break;
        size_t keyEnd = skipString(keyStart);
        // keyEnd lies past the closing quote, hence the 2: for "ab" with keyStart 1, keyEnd is 5
        // and the length is 5 - 1 - 2 = 2.
        std::string key = line.substr(keyStart + 1, keyEnd - keyStart - 2);
        size_t valueStart = line.find(':', keyEnd) + 1;
        size_t valueEnd = valueStart;
        if (line[valueStart] == '"') {
            valueEnd = skipString(valueStart);
        } else {
            // Commas inside brackets belong to the value, so [2,1] is kept whole; only a comma or
            // brace at depth 0 ends it.
            int depth = 0;
            while (valueEnd < line.size()) {
                char c = line[valueEnd];
                if (c == '[') ++depth;
                if (c == ']') --depth;
                if ((c == ',' || c == '}') && depth == 0) break;
                ++valueEnd;
            }
        }
        event.Fields[key] = line.substr(valueStart, valueEnd - valueStart);
        i = valueEnd + 1;
    }
    return event;
}

std::string Unescape(const std::string& json) {
    std::string out;
    // The bounds leave out the surrounding quotes. An empty text, which Raw gives for an absent
    // key, never enters the loop and stays empty.
    for (size_t i = 1; i + 1 < json.size(); ++i) {
        char c = json[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        c = json[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
            out += static_cast<char>(std::stoi(json.substr(i + 1, 4), nullptr, 16));
            i += 4;
            break;
        default: out += c;
        }
    }
    return out;
}

// Reads both pipes to their end without letting either fill up; a pipe of
// -1 is none.
void Drain(int outFd, int errFd, std::string* out, std::string* err) {
    // poll ignores entries with a negative descriptor and reports no events for them, so -1 serves
    // both for a pipe that was never there and for one already finished.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {out, err};
    int open = (outFd >= 0) + (errFd >= 0);
    char buffer[65536];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int k = 0; k < 2; ++k) {
            // A hang-up must lead to a read as well: that is how leftover bytes are fetched and
            // how the end, a read of 0, is seen.
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<size_t>(n));
            } else {
                // Drain closes the read ends itself, so the caller must not close them again.
                close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            }
        }
    }
}

// A variable set to nothing counts as unset, so a comparison can be switched off by emptying it.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// What a folder holds, by path within it: kind ('f'ile, 'd'irectory, 'l'ink
// or named 'p'ipe), permissions and bytes (a link's: where it points).
struct FolderEntry {
    char Kind;
    std::filesystem::perms Mode;
    std::string Bytes;
};
using Folder = std::map<std::string, FolderEntry>;

Folder ReadFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    Folder folder;
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(dir)) {
        FolderEntry entry;
        // The link test comes first because is_directory follows links and would take a link to a
        // folder for the folder itself.
        entry.Kind = item.is_symlink()     ? 'l'
                     : item.is_directory() ? 'd'
                     : item.is_fifo()      ? 'p'
                                           : 'f';
        entry.Mode = item.symlink_status().permissions();
        if (entry.Kind == 'l') entry.Bytes = fs::read_symlink(item.path()).string();
        // Only plain files are read; opening a named pipe for reading would wait for a writer.
        if (entry.Kind == 'f') entry.Bytes = ReadFile(item.path().string());
        folder[item.path().lexically_relative(dir).string()] = entry;  // links unfollowed
    }
    return folder;
}

void WriteFolder(const std::string& dir, const Folder& folder) {
    namespace fs = std::filesystem;
    // Empties the folder but keeps the folder itself, so its path stays valid for the test that
    // owns it.
    for (const fs::directory_entry& item : fs::directory_iterator(dir)) fs::remove_all(item.path());
    for (const auto& [name, entry] : folder) {  // in order: a folder before what it holds
        fs::path path = fs::path(dir) / name;
        if (entry.Kind == 'd') fs::create_directory(path);
        if (entry.Kind == 'l') fs::create_symlink(entry.Bytes, path);
        if (entry.Kind == 'f') std::ofstream(path, std::ios::binary) << entry.Bytes;
        if (entry.Kind == 'p') mkfifo(path.c_str(), 0600);
        // The mode is set after the bytes are written, so a read-only file can still be filled.
        // Links are left out because fs::permissions follows them and would change the target.
        if (entry.Kind != 'l') fs::permissions(path, entry.Mode);
    }
}

// What a run is compared with: another build's program (ZOLT_COMPARE_WITH, a
// command: the Windows one, under Wine), or this one making every frame's
// pixels (ZOLT_COMPARE_EVERY_FRAME set), as a window does.
struct Twin {
    std::string Program;
    std::string Name;
    std::map<std::string, std::string> Env;
    // Tells WhyNoTwin which limits apply: some runs can be repeated by this build but not by
    // another one.
    bool OtherBuild;
};

std::optional<Twin> TwinOfRuns() {
    // When both variables are set, the other build wins and the every-frame twin is not run.
    if (const char* other = NonEmptyEnv("ZOLT_COMPARE_WITH"))
        return Twin{other, "the other build", {}, true};
    if (NonEmptyEnv("ZOLT_COMPARE_EVERY_FRAME"))
        return Twin{ZOLT_EXE, "every frame made", {{"ZOLT_EVERY_FRAME", "1"}}, false};
    return std::nullopt;
}

// The twin runs the same arguments from the same files; it must end with the
// same exit status, output and files, byte for byte. The folder is left as
// this run left it.
void CompareWithTwin(const Twin& twin, const std::string& dir, const std::vector<std::string>& args,
                     RunOptions options, const Folder& before, const Outcome& run) {
    // The order matters: this run's files are saved before the folder is rewound, and the twin's
    // are read before this run's are put back. Later reads and runs in the sandbox thus see only
    // what this run left.
    Folder after = ReadFolder(dir);
    WriteFolder(dir, before);
    std::vector<std::string> command = {twin.Program};
    command.insert(command.end(), args.begin(), args.end());
    // insert keeps keys that are already there, so a value the test itself sets goes before the
    // twin's. options is a copy, so the caller's stays unchanged.
    options.Env.insert(twin.Env.begin(), twin.Env.end());
    Outcome other = RunProgram(command, options);
    Folder left = ReadFolder(dir);
    WriteFolder(dir, after);
    std::string ran = twin.Name + ", run with";
    for (const std::string& arg : args) ran += " " + arg;
    EXPECT_EQ(other.Exit, run.Exit) << ran;
    EXPECT_EQ(other.Stdout, run.Stdout) << ran;
    EXPECT_EQ(other.Stderr, run.Stderr) << ran;
    // Permissions are the file system's under Wine, not the program's.
    for (const auto& [name, entry] : after)
        EXPECT_TRUE(left.count(name) != 0 && left.at(name).Kind == entry.Kind &&
                    left.at(name).Bytes == entry.Bytes)
            << ran << ": " << name << " differs or is missing";
    // The loop above finds files that are missing or differ; this one finds files that only the
    // twin made.
    for (const auto& [name, entry] : left)
        EXPECT_TRUE(after.count(name) != 0) << ran << ": " << name << " is new";
}

}  // namespace

bool Event::Is(const std::string& name) const {
    auto it = Fields.find("event");
    // Fields hold raw JSON, so the name is compared with its quotes on.
    return it != Fields.end() && it->second == "\"" + name + "\"";
}
std::string Event::Raw(const std::string& key) const {
    auto it = Fields.find(key);
    return it == Fields.end() ? "" : it->second;
}
std::string Event::Str(const std::string& key) const { return Unescape(Raw(key)); }
long long Event::Int(const std::string& key) const {
    std::string raw = Raw(key);
    // An absent key gives a number no scenario expects, so a comparison fails instead of throwing.
    // A quoted value would make stoll throw.
    return raw.empty() ? -999999 : std::stoll(raw);
}

std::vector<Event> Outcome::All(const std::string& name) const {
    std::vector<Event> found;
    for (const Event& e : Events)
        if (e.Is(name)) found.push_back(e);
    return found;
}

const Event& Outcome::Last(const std::string& name) const {
    for (auto it = Events.rbegin(); it != Events.rend(); ++it)
        if (it->Is(name)) return *it;
    // Records the failure but lets the test go on with an empty event, whose Str is "" and whose
    // Int is -999999. A found event is returned by reference into Events, so the Outcome must
    // outlive it.
    ADD_FAILURE() << "no " << name << " event in:\n" << Stdout << Stderr;
    static Event none;
    return none;
}

std::vector<std::string> Outcome::Captions() const {
    std::vector<std::string> captions;
    for (const Event& e : All("msgbox")) captions.push_back(e.Str("caption"));
    return captions;
}

void Sandbox::Write(const std::string& name, const std::string& text) const {
    // Replaces any earlier content. The temporary stream closes at the end of the statement, so
    // the bytes are written out before a child is started.
    std::ofstream(Path(name), std::ios::binary) << text;
}

std::string Sandbox::Read(const std::string& name) const { return ReadFile(Path(name)); }

Outcome Sandbox::Play(const std::string& script, const std::vector<std::string>& extra,
                      const RunOptions& options) const {
    // Each call overwrites the script, while store.reg is left alone: a second Play in the same
    // sandbox starts from the progress the first one stored.
    Write("script.txt", script);
    std::vector<std::string> args = {"--headless", "--store", Path("store.reg")};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--script", Path("script.txt")});
    return Exec(args, options);
}

namespace {

std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        // Every variable named in changes is dropped here, then added back below only if it has a
        // value. That makes an empty value a removal and avoids duplicate names.
        if (changes.count(entry.substr(0, entry.find('='))) == 0) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (!value.empty()) env.push_back(name + "=" + value);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers lead into the strings' own buffers, so texts must stay alive and unchanged
    // while they are used. The null pointer added after them ends the list, as execve requires.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// In the child: its standard streams, limits and rights, then the program.
[[noreturn]] void StartChild(const RunOptions& options, int out, int err, char** argv,
                             char** envp) {
    int in = open(options.Stdin.c_str(), O_RDONLY);
    // A named file takes the place of the pipe for standard output; standard error still goes to
    // its pipe.
    if (!options.Stdout.empty())
        out = open(options.Stdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // dup2 copies do not inherit close-on-exec, so 0, 1 and 2 survive execve while the original
    // pipe ends close. Failures leave through _exit, which does not flush stdio buffers copied
    // from the parent; the status tells the stage: 125 for streams or limit, 126 for rights, 127
    // for execve.
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(125);
    if (options.FileSizeLimit >= 0) {
        rlimit limit{static_cast<rlim_t>(options.FileSizeLimit),
                     static_cast<rlim_t>(options.FileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    // Rights are dropped last, so the files above are still opened with the parent's rights.
    if (options.Unprivileged && !DropRootRights()) _exit(126);
    execve(argv[0], argv, envp);
    _exit(127);
}

// Why the twin cannot be run as options say; empty when it can.
std::string WhyNoTwin(const Twin& twin, const RunOptions& options) {
    // The test's own reason goes before the general ones.
    if (!options.NoTwin.empty()) return options.NoTwin;
    if (options.Unprivileged)
        return twin.OtherBuild ? "Wine runs only for the owner of its prefix"
                               : "the copy of the folder keeps no owner, access list or attributes";
    if (twin.OtherBuild && options.FileSizeLimit >= 0) return "Wine ends at a file-size limit";
    return "";
}

}  // namespace

Outcome RunProgram(std::vector<std::string> all, const RunOptions& options) {
    // The argument and environment lists are built before the fork, leaving the child no lists to
    // allocate. all and env must stay in scope because the pointers lead into them.
    std::vector<char*> argv = Pointers(all);
    std::vector<std::string> env = Environment(options.Env);
    std::vector<char*> envp = Pointers(env);

    int out[2], err[2];
    Outcome run;
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
    if (options.StdoutReaderGone) {
        // Closed before the fork so that the child inherits no read end either; otherwise the pipe
        // would still have a reader and writing to it would not fail.
        close(out[0]);
        out[0] = -1;
    }
    pid_t pid = fork();
    if (pid == 0) StartChild(options, out[1], err[1], argv.data(), envp.data());
    // The parent must give up its write ends, or Drain would never see the end of the pipes and
    // would wait forever.
    close(out[1]);
    close(err[1]);
    Drain(out[0], err[0], &run.Stdout, &run.Stderr);
    // After a failed fork no writer is left, so Drain has already ended and closed the read ends;
    // Exit stays -1.
    if (pid < 0) return run;
    int status = 0;
    // Waiting comes after draining, since a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    // A child ended by a signal reports 128 plus its number, as shells do: signal 9 gives 137.
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::istringstream lines(run.Stdout);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') run.Events.push_back(ParseEvent(line));
    return run;
}

std::string WhyNoUnprivilegedPlay() { return WhyNoUnprivilegedRun(ZOLT_EXE); }

Outcome Sandbox::Exec(const std::vector<std::string>& args, const RunOptions& options) const {
    std::vector<std::string> command = {ZOLT_EXE};
    command.insert(command.end(), args.begin(), args.end());
    if (options.Unprivileged) GiveToUnprivilegedUser(Dir);
    std::optional<Twin> twin = TwinOfRuns();
    if (!twin) return RunProgram(command, options);
    if (std::string why = WhyNoTwin(*twin, options); !why.empty()) {
        std::cout << "not compared with " << twin->Name << ": " << why << "\n";
        return RunProgram(command, options);
    }
    // Taken before the run, which may change the store or add files; the twin has to start from
    // this state.
    Folder before = ReadFolder(Dir);
    Outcome run = RunProgram(command, options);
    CompareWithTwin(*twin, Dir, args, options, before, run);
    return run;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<int> StoredBytes(const std::string& store, const std::string& name) {
    std::ifstream in(store);
    std::string prefix = "\"" + name + "\"=hex:";
    std::vector<int> bytes;
    for (std::string line; std::getline(in, line);) {
        // Only binary values match, at the very start of a line; a dword entry is passed over and
        // leaves the list empty, which StoredValue reports as -1.
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream list(line.substr(prefix.size()));
        for (std::string byte; std::getline(list, byte, ',');)
            bytes.push_back(std::stoi(byte, nullptr, 16));
    }
    return bytes;
}

long long StoredValue(const std::string& store, const std::string& name) {
    std::vector<int> bytes = StoredBytes(store, name);
    if (bytes.empty()) return -1;
    uint32_t value = 0;
    // The lowest byte comes first, so the loop runs from the last of at most four bytes down:
    // 02,01,00,00 gives 1 << 8 | 2 = 258. Missing high bytes count as zero, and the signed cast
    // turns fe,ff,ff,ff into -2.
    for (size_t i = std::min<size_t>(bytes.size(), 4); i-- > 0;) value = value << 8 | bytes[i];
    return static_cast<int32_t>(value);
}

// The added 16 is half a tile: cell (2,7) gives 96 + 64 + 16 = 176 and 108 + 224 + 16 = 348.
Point CellCentre(int col, int row) { return {96 + col * 32 + 16, 108 + row * 32 + 16}; }

std::string At(const std::string& action, int col, int row) {
    Point p = CellCentre(col, row);
    return action + " " + std::to_string(p.X) + " " + std::to_string(p.Y) + "\n";
}

std::string PackStartingWith(const std::string& firstLevel) {
    std::string text = "# a pack for the tests\n" + firstLevel + "\n";
    // Starts at 1 because firstLevel takes the place of built-in level 0, which keeps the pack at
    // LEVEL_COUNT levels.
    for (int i = 1; i < LEVEL_COUNT; ++i) text += std::string(BuiltinLevels[i]) + "\n";
    return text;
}

std::string LevelBoard(int index, const std::vector<CellCode>& changes) {
    Board board{};
    ReadLevelString(BuiltinLevels[index], &board);
    // Changes are applied after the level is read, so they override it, and a later change to the
    // same cell wins. Cells are stored row by row.
    for (const CellCode& c : changes) board[c.Row * BOARD_SIDE + c.Col] = c.Code;
    std::string digits;
    // One character per cell, so a code has to lie in 0 to 9 to come out as a digit.
    for (int32_t code : board) digits += static_cast<char>('0' + code);
    return digits;
}

std::string StoreText(long long value, const std::string& name) {
    char bytes[32];
    auto v = static_cast<uint32_t>(value);
    // Writes the low byte first, the order StoredValue reads: 258 becomes 02,01,00,00. The
    // unsigned cast above keeps the low 32 bits, so -1 becomes ff,ff,ff,ff.
    std::snprintf(bytes, sizeof bytes, "%02x,%02x,%02x,%02x", v & 0xFF, (v >> 8) & 0xFF,
                  (v >> 16) & 0xFF, v >> 24);
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"" + name +
           "\"=hex:" + bytes + "\n";
}

// Tests compare these texts for equality with the message boxes, so each must match the game's
// wording exactly.
const char* const FIRST_HINT =
    "Match the 2 blocks by making the top one fall. Use the stylus to make your moves.";
const char* const SOLVE_FIRST = "You need to solve this level first";
const char* const LONE_BLOCK =
    "1 block left alone, this level can not be completed. Please restart this level or undo "
    "your last move.";
const char* const LEVEL_ONE_DONE =
    "Level 1 completed! In the next level, match the 3 blocks together.";
