// The store file's and the text reader's system calls on POSIX systems.

#include "platform/core/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace file_calls {

namespace {

constexpr int MAX_LINKS = 40;  // as the kernel follows them

Failure FailureOf(int error) { return {error == ENOENT, std::strerror(error)}; }

Kind KindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return Kind::Regular;
    if (S_ISDIR(info.st_mode)) return Kind::Directory;
    return S_ISFIFO(info.st_mode) ? Kind::Pipe : Kind::Other;
}

void Flock(int fd, int operation) {
    while (flock(fd, operation) != 0 && errno == EINTR) {}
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

// The new file takes the old one's mode, and its owner where we may give it
// (only root may: a player's store written by root stays the player's).
bool KeepAccess(int fd, const struct stat* old) {
    if (old == nullptr) return true;
    if (old->st_uid != geteuid() || old->st_gid != getegid()) {
        [[maybe_unused]] int given = fchown(fd, old->st_uid, old->st_gid);
    }
    return fchmod(fd, old->st_mode & 07777) == 0;
}

// Writes the new store beside the old one and syncs it.
bool WriteBeside(const std::string& fresh, const std::string& text, const struct stat* old) {
    unlink(fresh.c_str());
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && KeepAccess(fd, old) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written) unlink(fresh.c_str());
    return written;
}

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

void Close(intptr_t file) {
    if (file != STDIN_FILENO) close(static_cast<int>(file));
}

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
        if (length <= 0 || static_cast<size_t>(length) == sizeof link) return false;
        std::string next(link, static_cast<size_t>(length));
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

Lock::Lock(const std::string& target, bool exclusive) : m_File(-1) {
    struct stat info;
    if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return;
    std::string lockPath = target + ".lock";
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) Flock(fd, exclusive ? LOCK_EX : LOCK_SH);
    m_File = fd;
}

Lock::~Lock() {
    if (m_File >= 0) close(static_cast<int>(m_File));
}

bool MayWrite(const std::string& target) {
    int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT;
    close(fd);
    return true;
}

bool Replace(const std::string& target, const std::string& text, const std::string& backup) {
    struct stat old;
    bool existed = stat(target.c_str(), &old) == 0;
    std::string fresh = target + ".new";
    if (!WriteBeside(fresh, text, existed ? &old : nullptr)) return false;
    if ((!backup.empty() && std::rename(target.c_str(), backup.c_str()) != 0) ||
        std::rename(fresh.c_str(), target.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

}  // namespace file_calls
