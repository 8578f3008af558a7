// The progress store under hostile conditions, one row a fixture: what the
// game starts on, the messages it shows, its exit status, and what is left of
// the store. A store that cannot be used is left byte for byte and mode for
// mode as it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

struct StoreCase {
    const char* Name;
    // Builds the fixture; returns the --store argument when not store.reg.
    std::function<std::string(const Sandbox&)> Prepare;
    bool Unprivileged = false;
    long long FileSizeLimit = -1;
    int Exit = 0;
    std::string Refusal = "";                // exit 2: what the error names
    int Level = 0;                           // where play starts
    std::vector<std::string> Captions = {};  // the message boxes, in order
    std::string Says = "";                   // what standard error holds (nothing when empty)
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

// A store of FIVE and a comment line that make size bytes in all.
std::string FiveOfSize(size_t size) {
    return FIVE + std::string(size - FIVE.size() - 1, ';') + "\n";
}

// An access list that gives user 12345 read and write beside the mode's
// owner rw, group r, others nothing: the mode then shows the list's mask,
// rw, as the group's. In the kernel's form: a version, then tag, rights and
// id for each entry.
std::string AccessList() {
    std::string bytes;
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    };
    put(2, 4);
    const uint32_t NOBODY = 0xFFFFFFFF;
    const uint32_t entries[][3] = {{0x01, 6, NOBODY},
                                   {0x02, 6, 12345},
                                   {0x04, 4, NOBODY},
                                   {0x10, 6, NOBODY},
                                   {0x20, 0, NOBODY}};
    for (const auto& [tag, rights, id] : entries) {
        put(tag, 2);
        put(rights, 2);
        put(id, 4);
    }
    return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    ssize_t size = getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? "" : std::string(value, size_t(size));
}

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
             EXPECT_NE(box.Read("store.reg").find(NUL_LINE + "\n"), std::string::npos);
         }},
    {.Name = "UnrelatedFile",
     .Prepare = StoreOf("shopping: milk, eggs\n"),
     .Check =
         [](const Sandbox& box) {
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
             Chmod(box, "ro", 0555);
             return box.Path("ro/store.reg");
         },
     .Unprivileged = true,
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Says = "store.reg': cannot be locked: cannot open '",
     .Unchanged = true},
    {.Name = "ReadOnlyFileForRoot",
     .Prepare = StoreOf(FIVE, 0444),
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Unchanged = true},
    {.Name = "AccessListAndAttributes",
     .Prepare =
         [](const Sandbox& box) {
             box.Write("store.reg", FIVE);
             std::string list = AccessList();
             EXPECT_EQ(setxattr(box.Path("store.reg").c_str(), "system.posix_acl_access",
                                list.data(), list.size(), 0),
                       0);
             EXPECT_EQ(setxattr(box.Path("store.reg").c_str(), "user.note", "kept", 4, 0), 0);
             return "";
         },
     .Unprivileged = true,
     .Level = 5,
     .Check =
         [](const Sandbox& box) {
             EXPECT_EQ(StoredValue(box.Path("store.reg")), 5);
             EXPECT_EQ(StateOf(box, "store.reg").Mode, S_IFREG | 0660);  // rw is the mask
             EXPECT_EQ(Attribute(box.Path("store.reg"), "system.posix_acl_access"), AccessList());
             EXPECT_EQ(Attribute(box.Path("store.reg"), "user.note"), "kept");
         }},
    {.Name = "LockFileNotOpenable",
     .Prepare =
         [](const Sandbox& box) {
             box.Write("store.reg", FIVE);
             box.Write("store.reg.lock", "");
             Chmod(box, "store.reg.lock", 0);
             return "";
         },
     .Unprivileged = true,
     .Level = 5,
     .Captions = {"Couldn't delete value"},
     .Says = "store.reg': cannot be locked: cannot open '",
     .Unchanged = true},
    {.Name = "FolderName",
     .Prepare = [](const Sandbox& box) { return box.Path("folder/"); },
     .Exit = 2,
     .Refusal = "folder/': names a folder, not a file",
     .Unchanged = true},
    {.Name = "TooFullToBeSaved",
     .Prepare = StoreOf(FiveOfSize((1 << 20) - 2048)),
     .Exit = 2,
     .Refusal = "': too full to be saved (its text must stay under 1020 KiB)",
     .Unchanged = true},
    {.Name = "FullToTheRoom",
     .Prepare = StoreOf(FiveOfSize(1020 << 10)),
     .Level = 5,
     .Check = [](const Sandbox& box) { EXPECT_EQ(box.Read("store.reg"), FiveOfSize(1020 << 10)); }},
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
             fs::create_symlink("real/store.reg", box.Path("store.reg"));
             return "";
         },
     .Check =
         [](const Sandbox& box) {
             EXPECT_TRUE(fs::is_symlink(box.Path("store.reg")));
             EXPECT_EQ(StoredValue(box.Path("real/store.reg")), 0);
             EXPECT_EQ(StateOf(box, "real/store.reg").Mode, S_IFREG | 0640);
             EXPECT_FALSE(fs::exists(box.Path("store.reg.new")));
         }},
};

class StoreUnderHostileConditions : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreUnderHostileConditions, StartsSavesAndLeavesTheStoreAsTheRowSays) {
    const StoreCase& c = GetParam();
    if (c.Unprivileged) {
        std::string why = WhyNoUnprivilegedPlay();
        if (!why.empty()) GTEST_SKIP() << why;
    }
    Sandbox box;
    std::string store = c.Prepare(box);
    if (store.empty()) store = box.Path("store.reg");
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
        EXPECT_TRUE(run.Events.empty()) << run.Stdout;
        EXPECT_NE(run.Stderr.find("zolt: store '" + store), std::string::npos) << run.Stderr;
        EXPECT_NE(run.Stderr.find(c.Refusal), std::string::npos) << run.Stderr;
    } else {
        EXPECT_EQ(run.Last("state").Int("level"), c.Level) << run.Stderr;
        EXPECT_EQ(run.Captions(), c.Captions);
        if (c.Says.empty()) {
            EXPECT_EQ(run.Stderr, "");
        } else {
            EXPECT_NE(run.Stderr.find(c.Says), std::string::npos) << run.Stderr;
        }
    }
    if (!stored.empty() && c.Unchanged) {
        EXPECT_TRUE(StateOf(box, stored) == before) << "the store was changed";
        EXPECT_FALSE(fs::exists(store + ".new"));
        EXPECT_FALSE(fs::exists(store + ".bad"));
    } else if (!stored.empty()) {
        c.Check(box);
    }
    if (c.Exit == 2) {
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

namespace {

// Text that is no store is moved aside by the first save; killed before any
// step of it (each rename and link the program makes), the game leaves a
// store: the old text or the new store, never only the backup.
TEST(StoreBackup, AProgramKilledAtAnyStepLeavesAStore) {
    if (system("strace -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const char* STEPS = "rename,renameat,renameat2,link,linkat";
    for (int step = 1; step <= 3; ++step) {
        Sandbox box;
        box.Write("store.reg", "shopping: milk, eggs\n");
        box.Write("script.txt", "dump\n");
        Outcome run = RunProgram(
            {"/usr/bin/strace", "-f", "-qq", "-o", "/dev/null", "-e", std::string("trace=") + STEPS,
             "-e", std::string("inject=") + STEPS + ":signal=KILL:when=" + std::to_string(step),
             ZOLT_EXE, "--headless", "--store", box.Path("store.reg"), "--script",
             box.Path("script.txt")});
        std::string store = box.Read("store.reg");
        EXPECT_TRUE(store == "shopping: milk, eggs\n" || store.rfind("REGEDIT4\n", 0) == 0)
            << "killed before step " << step << ", the store holds '" << store << "'";
    }
}

// Another program holds the store's lock for the whole run: the game waits
// a bounded time, starts on what the store holds, and each save fails.
TEST(StoreLock, AHeldLockCostsOneBoundedWaitAndEverySaveFails) {
    Sandbox box;
    box.Write("store.reg", FIVE);
    int lock = open(box.Path("store.reg.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    box.Write("script.txt", "dump\n");
    RunOptions options;
    options.NoTwin = "the lock is this process's, which the other build does not see";
    Outcome run = box.Exec(
        {"--headless", "--store", box.Path("store.reg"), "--script", box.Path("script.txt")},
        options);
    close(lock);
    EXPECT_EQ(run.Exit, 0) << run.Stderr;
    EXPECT_EQ(run.Last("state").Int("level"), 5);
    EXPECT_EQ(run.Captions(), (std::vector<std::string>{"Couldn't delete value"}));
    EXPECT_EQ(run.Stderr, "zolt: store '" + box.Path("store.reg") +
                              "': still locked by another program after 5 s; not saved\n");
    EXPECT_EQ(box.Read("store.reg"), FIVE);
}

}  // namespace
