// The progress store under hostile conditions, one row a fixture: what the
// game starts on, the messages it shows, its exit status, and what is left of
// the store. A store that cannot be used is left byte for byte and mode for
// mode as it was.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "scenario.h"

namespace {

namespace fs = std::filesystem;

// What a path holds: its kind and mode, and a file's bytes.
struct FileState {
    bool Exists = false;
    mode_t Mode = 0;
    std::string Bytes;
    bool operator==(const FileState&) const = default;
};

// lstat reports a symbolic link itself, not its target. Only regular files are read, since reading
// a pipe with no writer could block; a path that can't be examined gives the default state.
FileState StateOf(const Sandbox& box, const std::string& name) {
    struct stat info;
    if (lstat(box.Path(name).c_str(), &info) != 0) return {};
    return {true, info.st_mode, S_ISREG(info.st_mode) ? box.Read(name) : ""};
}

// A failed ASSERT returns from this helper only, so the fixture calling it carries on.
void Chmod(const Sandbox& box, const std::string& name, mode_t mode) {
    ASSERT_EQ(chmod(box.Path(name).c_str(), mode), 0) << name;
}

// The NUL bytes of a damaged line.
const std::string NUL_LINE = std::string("\"Note\"=hex:01\0\0\0", 17);

// The rows use designated initialisers, which must follow the order of these members; a member
// left out takes the default given here.
struct StoreCase {
    const char* Name;
    // Builds the fixture; returns the --store argument when not store.reg.
    std::function<std::string(const Sandbox&)> Prepare;
    // Set where the row depends on permission bits, which don't bind a privileged user.
    bool Unprivileged = false;
    long long FileSizeLimit = -1;
    int Exit = 0;
    std::string Refusal = "";                // exit 2: what the error names
    int Level = 0;                           // where play starts
    std::vector<std::string> Captions = {};  // the message boxes, in order
    // When set, Check isn't called.
    bool Unchanged = false;                  // the store is left as it was
    // Otherwise, checks of what the save made of it.
    std::function<void(const Sandbox&)> Check = [](const Sandbox& box) {
        EXPECT_EQ(StoredValue(box.Path("store.reg")), 0);
    };
};

// googletest finds this by argument lookup and prints the row's name instead of the raw bytes of
// the struct.
void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.Name; }

// Must stay above CASES: globals in one file are initialised in order, and the rows copy this text
// while they are built.
const std::string FIVE = StoreText(5);

// A fixture of store.reg holding text, with the given mode.
std::function<std::string(const Sandbox&)> StoreOf(const std::string& text, mode_t mode = 0644) {
    // Captures by value because the returned function runs long after the arguments are gone. The
    // mode is set after writing, as 0 or 0444 could stop the write itself.
    return [text, mode](const Sandbox& box) {
        box.Write("store.reg", text);
        Chmod(box, "store.reg", mode);
        return std::string();
    };
}

const StoreCase CASES[] = {
    {.Name = "Missing", .Prepare = [](const Sandbox&) { return ""; }},
    {.Name = "UnreadableMode000",
     .Prepare = StoreOf(FIVE, 0),
     .Unprivileged = true,
     .Captions = {"Preferences"},
     .Unchanged = true},
    {.Name = "NulBytesOnOneLine",
     .Prepare = StoreOf(FIVE + NUL_LINE + "\n"),
     .Level = 5,
     .Check =
         [](const Sandbox& box) {
             EXPECT_EQ(StoredValue(box.Path("store.reg")), 5);
             // The damaged line must survive the save. The search treats NUL as an ordinary
             // character because NUL_LINE carries its own length.
             EXPECT_NE(box.Read("store.reg").find(NUL_LINE + "\n"), std::string::npos);
         }},
    {.Name = "UnrelatedFile",
     .Prepare = StoreOf("shopping: milk, eggs\n"),
     .Check =
         [](const Sandbox& box) {
             // Text that isn't a store is kept under .bad, and a fresh store takes its place.
             EXPECT_EQ(box.Read("store.reg.bad"), "shopping: milk, eggs\n");
             EXPECT_EQ(StoredValue(box.Path("store.reg")), 0);
         }},
    {.Name = "Directory",
     .Prepare =
         [](const Sandbox& box) {
             fs::create_directory(box.Path("store.reg"));
             return "";
         },
     .Exit = 2,
     .Refusal = "': Is a directory",
     .Unchanged = true},
    {.Name = "NamedPipe",
     .Prepare =
         [](const Sandbox& box) {
             mkfifo(box.Path("store.reg").c_str(), 0600);
             return "";
         },
     .Exit = 2,
     .Refusal = "': not a regular file",
     .Unchanged = true},
    {.Name = "Device",
     .Prepare = [](const Sandbox&) { return "/dev/zero"; },
     .Exit = 2,
     .Refusal = "/dev/zero': not a regular file"},
    {.Name = "OverOneMiB",
     .Prepare = StoreOf(FIVE + std::string(1 << 20, ';')),
     .Exit = 2,
     .Refusal = "': larger than 1 MiB",
     .Unchanged = true},
    {.Name = "ReadOnlyFile",
     .Prepare = StoreOf(FIVE, 0444),
     .Unprivileged = true,
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Unchanged = true},
    {.Name = "ReadOnlyFolder",
     .Prepare =
         [](const Sandbox& box) {
             fs::create_directory(box.Path("ro"));
             box.Write("ro/store.reg", FIVE);
             // Comes after the write because a 0555 folder accepts no new entries from an
             // unprivileged user. The store file itself isn't made read-only, so the folder alone
             // is what blocks the save.
             Chmod(box, "ro", 0555);
             return box.Path("ro/store.reg");
         },
     .Unprivileged = true,
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Unchanged = true},
    {.Name = "FileSizeLimitZero",
     .Prepare = StoreOf(FIVE),
     .FileSizeLimit = 0,
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Unchanged = true},
    {.Name = "LeftoverNewFile",
     .Prepare =
         [](const Sandbox& box) {
             box.Write("store.reg", FIVE);
             // Imitates a save cut off half-way; the next save must succeed and leave no .new file
             // behind.
             box.Write("store.reg.new", "REGEDIT4\n[half");
             return "";
         },
     .Level = 5,
     .Check =
         [](const Sandbox& box) {
             EXPECT_EQ(StoredValue(box.Path("store.reg")), 5);
             EXPECT_FALSE(fs::exists(box.Path("store.reg.new")));
         }},
    {.Name = "Symlink",
     .Prepare =
         [](const Sandbox& box) {
             fs::create_directory(box.Path("real"));
             box.Write("real/store.reg",
                       "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n");
             Chmod(box, "real/store.reg", 0640);
             // The relative target resolves from the link's own folder, the sandbox.
             fs::create_symlink("real/store.reg", box.Path("store.reg"));
             return "";
         },
     .Check =
         [](const Sandbox& box) {
             // A save that renamed a new file over store.reg would replace the link with a plain
             // file.
             EXPECT_TRUE(fs::is_symlink(box.Path("store.reg")));
             EXPECT_EQ(StoredValue(box.Path("real/store.reg")), 0);
             // The mode from lstat includes the file type, hence S_IFREG. 0640 differs from
             // StoreOf's default 0644, so a save that reset the mode would show.
             EXPECT_EQ(StateOf(box, "real/store.reg").Mode, S_IFREG | 0640);
             EXPECT_FALSE(fs::exists(box.Path("store.reg.new")));
         }},
};

class StoreUnderHostileConditions : public testing::TestWithParam<StoreCase> {};

// Builds the fixture, records its state, runs the game once with a script that only dumps, then
// compares. The snapshot must come after Prepare and before Exec.
TEST_P(StoreUnderHostileConditions, StartsSavesAndLeavesTheStoreAsTheRowSays) {
    const StoreCase& c = GetParam();
    if (c.Unprivileged) {
        std::string why = WhyNoUnprivilegedPlay();
        if (!why.empty()) GTEST_SKIP() << why;
    }
    Sandbox box;
    std::string store = c.Prepare(box);
    if (store.empty()) store = box.Path("store.reg");
    // The store's name relative to the sandbox; the + 1 drops the slash, so <dir>/ro/store.reg
    // gives ro/store.reg. For /dev/zero it stays empty, which skips the checks on the store's
    // contents below.
    std::string stored = store.rfind(box.Dir, 0) == 0 ? store.substr(box.Dir.size() + 1) : "";
    FileState before = stored.empty() ? FileState{} : StateOf(box, stored);
    bool lockBefore = fs::exists(store + ".lock");

    RunOptions options;
    options.Unprivileged = c.Unprivileged;
    options.FileSizeLimit = c.FileSizeLimit;
    box.Write("script.txt", "dump\n");
    Outcome run =
        box.Exec({"--headless", "--store", store, "--script", box.Path("script.txt")}, options);

    EXPECT_EQ(run.Exit, c.Exit) << run.Stderr;
    if (c.Exit == 2) {
        // Exit 2 means the store was refused before play began, so not a single event may have
        // been printed.
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: store '" + store), std::string::npos) << run.Stderr;
        EXPECT_NE(run.Stderr.find(c.Refusal), std::string::npos) << run.Stderr;
    } else {
        EXPECT_EQ(run.Last("state").Int("level"), c.Level) << run.Stderr;
        // Compares the whole list in order, so a row without Captions demands that no message box
        // appears.
        EXPECT_EQ(run.Captions(), c.Captions);
    }
    if (!stored.empty() && c.Unchanged) {
        EXPECT_TRUE(StateOf(box, stored) == before) << "the store was changed";
        EXPECT_FALSE(fs::exists(store + ".new"));
        EXPECT_FALSE(fs::exists(store + ".bad"));
    } else if (!stored.empty()) {
        c.Check(box);
    }
    if (c.Exit == 2) {
        // Compared with the earlier state rather than with false, because a path outside the
        // sandbox could already have a lock file beside it.
        EXPECT_EQ(fs::exists(store + ".lock"), lockBefore) << "a lock file beside no store";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StoreUnderHostileConditions, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                             // Becomes part of the test's name, so each row's Name must be unique
                             // and use only letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

}  // namespace
