#include "platform/core/reg_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/core/text_file.h"
#include "platform/registry.h"

#include "platform/registry.h"

namespace {

void (*WriteHook)(const std::string&) = nullptr;

constexpr int MAX_LINKS = 40;  // as the kernel follows them

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The file a store path names: symbolic links followed to the file they end
// at (a dangling one to the file it would create). False on a loop.
bool ResolveLinks(const std::string& path, std::string* target) {
    std::string current = path;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        struct stat info;
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        char link[PATH_MAX];
        ssize_t length = readlink(current.c_str(), link, sizeof link);
        if (length <= 0 || static_cast<size_t>(length) == sizeof link) return false;
        std::string next(link, static_cast<size_t>(length));
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    return false;
}

// The lock file beside the store. Without one (a folder we may not write
// to) the access goes ahead unlocked; a write there fails on its own. None
// is made beside what cannot be a store file, a device or a directory.
int OpenLockFile(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return -1;
    std::string lockPath = target + ".lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    return fd;
}

void Flock(int fd, int operation) {
    while (flock(fd, operation) != 0 && errno == EINTR) {}
}

// The exclusive holds this process has, by target.
struct Hold {
    int Fd = -1;
    int Count = 0;
};
std::map<std::string, Hold>& Holds() {
    static std::map<std::string, Hold> holds;
    return holds;
}

// The lock of one access; none of its own under a hold of this process, whose
// lock a second descriptor would wait for for ever.
class StoreLock {
public:
    StoreLock(const std::string& target, int operation) {
        if (Holds().count(target) != 0) return;
        Fd = OpenLockFile(target);
        if (Fd >= 0) Flock(Fd, operation);
    }
    ~StoreLock() {
        if (Fd >= 0) close(Fd);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int Fd = -1;
};

RegRead ReadTarget(const std::string& target, RegStore* store) {
    std::string text;
    switch (ReadTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly, &text).Result) {
    case FileRead::Missing: *store = RegStore{}; return RegRead::Done;
    case FileRead::Refused:
    case FileRead::Failed: return RegRead::Unreadable;
    case FileRead::Done: break;
    }
    std::optional<RegStore> parsed = ParseRegStore(text);
    if (!parsed) return RegRead::NotAStore;
    *store = std::move(*parsed);
    return RegRead::Done;
}

// A read-only file is not replaced, though its folder would allow it.
bool MayWrite(const std::string& target) {
    int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    close(fd);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// The new file takes the old one's mode, and its owner where we may give it
// (only root may: a player's store written by root stays the player's).
bool KeepAccess(int fd, const struct stat* old) {
    if (old == nullptr) return true;
    if (old->st_uid != geteuid() || old->st_gid != getegid()) {
        [[maybe_unused]] int given = fchown(fd, old->st_uid, old->st_gid);
    }
    return fchmod(fd, old->st_mode & 07777) == 0;
}

// Writes the new store beside the old one and syncs it. A .new file found
// there was left by a copy that died while writing.
bool WriteBeside(const std::string& fresh, const std::string& text, const struct stat* old) {
    unlink(fresh.c_str());
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && KeepAccess(fd, old) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) unlink(fresh.c_str());
    return written;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool MoveAside(const std::string& target) {
    std::string backup = target + ".bad";
    for (int n = 1; Exists(backup); ++n) backup = target + ".bad." + std::to_string(n);
    return std::rename(target.c_str(), backup.c_str()) == 0;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems refuse; the rename has happened either way
    close(fd);
}

// Writes beside the store, moves text that was no store aside, then renames
// the new file over the old.
bool ReplaceFile(const std::string& target, const std::string& text, const struct stat* old,
                 bool moveAside) {
    std::string fresh = target + ".new";
    if (!WriteBeside(fresh, text, old)) return false;
    if ((moveAside && !MoveAside(target)) || std::rename(fresh.c_str(), target.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

}  // namespace

void SetRegistryWriteHook(void (*written)(const std::string& storePath)) { WriteHook = written; }

RegRead ReadRegStoreFile(const std::string& path, RegStore* store) {
    std::string target;
    if (!ResolveLinks(path, &target)) return RegRead::Unreadable;
    StoreLock lock(target, LOCK_SH);
    return ReadTarget(target, store);
}

RegUpdate UpdateRegStoreFile(const std::string& path,
                             const std::function<bool(RegStore*)>& change) {
    std::string target;
    if (!ResolveLinks(path, &target)) return RegUpdate::Unreadable;
    std::error_code error;
    std::filesystem::create_directories(FolderOf(target), error);
    if (error) return RegUpdate::NoFolder;
    StoreLock lock(target, LOCK_EX);
    RegStore store;
    RegRead read = ReadTarget(target, &store);
    if (read == RegRead::Unreadable) return RegUpdate::Unreadable;
    bool notAStore = read == RegRead::NotAStore;
    if (!change(&store) && !notAStore) return RegUpdate::Done;
    std::string text = FormatRegStore(store);
    struct stat old;
    bool existed = stat(target.c_str(), &old) == 0;
    if (text.size() > REGISTRY_STORE_LIMIT || !MayWrite(target)) return RegUpdate::WriteFailed;
    if (!ReplaceFile(target, text, existed ? &old : nullptr, notAStore))
        return RegUpdate::WriteFailed;
    if (WriteHook != nullptr) WriteHook(path);
    return RegUpdate::Done;
}

RegStoreHold::RegStoreHold(const std::string& path) {
    if (!ResolveLinks(path, &Target)) return;  // every access fails on its own
    Hold& hold = Holds()[Target];
    if (hold.Count++ > 0) return;
    std::error_code error;
    std::filesystem::create_directories(FolderOf(Target), error);  // for the lock file
    hold.Fd = OpenLockFile(Target);
    if (hold.Fd >= 0) Flock(hold.Fd, LOCK_EX);
}

RegStoreHold::~RegStoreHold() {
    auto held = Holds().find(Target);
    if (held == Holds().end() || --held->second.Count > 0) return;
    if (held->second.Fd >= 0) close(held->second.Fd);
    Holds().erase(held);
}

std::string RegStoreFileProblem(const std::string& path) {
    std::string target;
    if (!ResolveLinks(path, &target)) return "too many levels of symbolic links";
    FileReading check = CheckTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly);
    return check.Result == FileRead::Refused ? check.Problem : "";
}
