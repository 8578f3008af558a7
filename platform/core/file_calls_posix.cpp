// The store file's and the text reader's system calls on POSIX systems.

#include "platform/core/file_calls.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

namespace file_calls {

namespace {

constexpr int MAX_LINKS = 40;  // as the kernel follows them

// Only ENOENT counts as missing; a folder we may not search, for one, is a failure with a reason
// instead.
Failure FailureOf(int error) { return {error == ENOENT, std::strerror(error)}; }

Kind KindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return Kind::Regular;
    if (S_ISDIR(info.st_mode)) return Kind::Directory;
    return S_ISFIFO(info.st_mode) ? Kind::Pipe : Kind::Other;
}

// Takes the lock, waiting for another program's at most waitMs: 0, or the
// error (EWOULDBLOCK: the other program held it for the whole wait).
int Flock(int fd, int operation, int waitMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (flock(fd, operation | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return errno;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote == 0) errno = ENOSPC;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

#if defined(__linux__)
constexpr const char* ACCESS_LIST = "system.posix_acl_access";

std::vector<std::string> AttributeNames(const std::string& path, int fd) {
    std::vector<char> names(256);
    for (;;) {
        ssize_t got = fd >= 0 ? flistxattr(fd, names.data(), names.size())
                              : llistxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            std::vector<std::string> list;
            for (size_t at = 0; at < size_t(got); at += list.back().size() + 1)
                list.emplace_back(names.data() + at);
            return list;
        }
        if (errno != ERANGE) return {};
        names.resize(names.size() * 4);
    }
}

// The new file takes the old one's extended attributes, its access list
// among them, and drops those it inherited that the old one lacks. Only a
// lost access list fails: another label (a security one a user may not
// set) stays as the system gives it.
bool KeepAttributes(int fd, const std::string& old, mode_t mode) {
    std::vector<std::string> kept = AttributeNames(old, -1);
    for (const std::string& name : AttributeNames("", fd))
        if (std::find(kept.begin(), kept.end(), name) == kept.end() &&
            fremovexattr(fd, name.c_str()) != 0 && name == ACCESS_LIST)
            return false;
    if (fchmod(fd, mode) != 0) return false;
    for (const std::string& name : kept) {
        std::vector<char> value(256);
        ssize_t got;
        while ((got = lgetxattr(old.c_str(), name.c_str(), value.data(), value.size())) < 0 &&
               errno == ERANGE)
            value.resize(value.size() * 4);
        bool set = got >= 0 && fsetxattr(fd, name.c_str(), value.data(), size_t(got), 0) == 0;
        if (!set && name == ACCESS_LIST) return false;
    }
    return true;
}
#else
bool KeepAttributes(int fd, const std::string&, mode_t mode) { return fchmod(fd, mode) == 0; }
#endif

// The new file (or lock file) takes the old one's owner and group where we
// may give them: the owner only root may (a player's store written by root
// stays the player's), a group any member of it. A group it cannot keep gets
// no rights, so that the writer's own group gains none.
mode_t KeepOwners(int fd, const struct stat& old) {
    mode_t mode = old.st_mode & 07777;
    if (old.st_uid != geteuid()) [[maybe_unused]]
        int given = fchown(fd, old.st_uid, uid_t(-1));
    struct stat now;
    if (fstat(fd, &now) == 0 && now.st_gid != old.st_gid && fchown(fd, uid_t(-1), old.st_gid) != 0)
        mode &= ~mode_t(02070);
    return mode;
}

bool KeepAccess(int fd, const std::string& target, const struct stat* old) {
    if (old == nullptr) return true;
    return KeepAttributes(fd, target, KeepOwners(fd, *old));
}

// Writes text to a new file at path (one left there first removed) and
// syncs it.
bool WriteNew(const std::string& path, const std::string& text, const std::string& target,
              const struct stat* old) {
    unlink(path.c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && KeepAccess(fd, target, old) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) unlink(path.c_str());
    return written;
}

// A rename is a change to the folder, so the folder is synced as well for it to outlast a crash.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems refuse; the rename has happened either way
    close(fd);
}

}  // namespace

intptr_t OpenToRead(const std::string& path, bool pipes, Failure* failure) {
    // Opening a named pipe waits for its writer; where none is wanted, it
    // must not.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (pipes ? 0 : O_NONBLOCK));
    if (fd < 0) *failure = FailureOf(errno);
    return fd;
}

intptr_t OpenToWrite(const std::string& path, Failure* failure) {
    // A FIFO without a reader is refused at once, then written as any file.
    int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 && fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        fd = -1;
    }
    if (fd < 0) *failure = FailureOf(errno);
    return fd;
}

bool Describe(intptr_t file, Kind* kind, uint64_t* size, Failure* failure) {
    struct stat info;
    if (fstat(static_cast<int>(file), &info) != 0) {
        *failure = FailureOf(errno);
        return false;
    }
    *kind = KindOf(info);
    *size = static_cast<uint64_t>(info.st_size);
    return true;
}

long long Read(intptr_t file, char* buffer, size_t size, Failure* failure) {
    for (;;) {
        ssize_t got = read(static_cast<int>(file), buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) *failure = FailureOf(errno);
        return got;
    }
}

bool Close(intptr_t file) { return file == STDIN_FILENO || close(static_cast<int>(file)) == 0; }

intptr_t StandardInput() { return STDIN_FILENO; }

long long Position(intptr_t file) {
    struct stat info;
    if (fstat(static_cast<int>(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return lseek(static_cast<int>(file), 0, SEEK_CUR);
}

bool Seek(intptr_t file, uint64_t position, Failure* failure) {
    if (lseek(static_cast<int>(file), static_cast<off_t>(position), SEEK_SET) >= 0) return true;
    *failure = FailureOf(errno);
    return false;
}

intptr_t OpenScratch(Failure* failure) {
    const char* folder = std::getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/zolt-XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0) {
        *failure = FailureOf(errno);
        return -1;
    }
    unlink(path.c_str());
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

bool Write(intptr_t file, const char* bytes, size_t size, Failure* failure) {
    if (WriteAll(static_cast<int>(file), std::string_view(bytes, size))) return true;
    *failure = FailureOf(errno);
    return false;
}

bool DescribePath(const std::string& path, Kind* kind, uint64_t* size) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;
    *kind = KindOf(info);
    *size = static_cast<uint64_t>(info.st_size);
    return true;
}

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
        // readlink cuts a long target off without an error, so a full buffer counts as too long.
        if (length <= 0 || static_cast<size_t>(length) == sizeof link) return false;
        std::string next(link, static_cast<size_t>(length));
        // A relative link starts from its own folder: /a/store linked to ../b/s becomes /a/../b/s.
        current = next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    return false;
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool CreateFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

Lock::Lock(const std::string& target, bool exclusive, int waitMs) : m_File(-1) {
    struct stat store;
    bool stored = stat(target.c_str(), &store) == 0;
    if (stored && !S_ISREG(store.st_mode)) {
        m_Reason = "not a regular file";
        return;
    }
    std::string lockPath = target + ".lock";
    // Whoever may read or write the store may open its lock file, and its
    // owner may whatever the store's mode becomes.
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && stored) {
        struct stat like = store;
        like.st_mode = 0600 | (store.st_mode & 0666) | (store.st_mode & 0222) << 1;
        fchmod(fd, KeepOwners(fd, like));
    }
    if (fd < 0 && errno == EEXIST) {
        fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // enough to lock
    }
    if (fd < 0) {
        m_Reason = "cannot open '" + lockPath + "': " + std::strerror(errno);
        return;
    }
    m_File = fd;
    int error = Flock(fd, exclusive ? LOCK_EX : LOCK_SH, waitMs);
    m_State = error == 0             ? LockState::Held
              : error == EWOULDBLOCK ? LockState::Busy
                                     : LockState::Unopened;
    if (m_State == LockState::Unopened)
        m_Reason = "cannot lock '" + lockPath + "': " + std::strerror(error);
}

Lock::~Lock() {
    // Closing drops the lock; the lock file itself stays for the next access.
    if (m_File >= 0) close(static_cast<int>(m_File));
}

bool MayWrite(const std::string& target) {
    struct stat info;
    if (stat(target.c_str(), &info) != 0) return errno == ENOENT;
    // Root may open any file for writing; the mode still says no.
    if ((info.st_mode & 0222) == 0) return false;
    int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    close(fd);
    return true;
}

bool Replace(const std::string& target, const std::string& text) {
    struct stat old;
    bool existed = stat(target.c_str(), &old) == 0;
    std::string fresh = target + ".new";
    if (!WriteNew(fresh, text, target, existed ? &old : nullptr)) return false;
    if (std::rename(fresh.c_str(), target.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool KeepCopy(const std::string& target, const std::string& backup, const std::string& bytes) {
    return link(target.c_str(), backup.c_str()) == 0 || WriteNew(backup, bytes, target, nullptr);
}

bool NamesFolder(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.empty() || name == "." || name == "..";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    const struct passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace file_calls
