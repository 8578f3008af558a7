#include "platform/core/reg_file.h"

// On Windows the system calls below come from platform/core/win32, under the
// same names.
#ifdef _WIN32
#include "platform/core/win32/store_file.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif
#include <cstdio>
#include <filesystem>

namespace {

#ifdef _WIN32
using namespace win32_store;
#else
// Holds a flock on the lock file beside the store. Without a lock file (a
// folder we may not write to) the access goes ahead unlocked; a write there
// fails on its own.
class StoreLock {
public:
    StoreLock(const std::string& storePath, int operation) {
        std::string lockPath = storePath + ".lock";
        Fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (Fd < 0) Fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0) return;
        while (flock(Fd, operation) != 0 && errno == EINTR) {}
    }
    ~StoreLock() {
        if (Fd >= 0) close(Fd);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int Fd = -1;
};

enum class FileRead { Ok, Missing, Failed };

FileRead ReadWholeFile(const std::string& path, std::string* text) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return got == 0 ? FileRead::Ok : FileRead::Failed;
}
#endif

std::optional<RegStore> ReadUnlocked(const std::string& path) {
    std::string text;
    switch (ReadWholeFile(path, &text)) {
    case FileRead::Missing: return RegStore{};
    case FileRead::Failed: return std::nullopt;
    case FileRead::Ok: break;
    }
    return ParseRegStore(text);
}

#ifndef _WIN32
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
#endif

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

#ifndef _WIN32
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // some file systems refuse; the rename has happened either way
    close(fd);
}

// Writes beside the store, syncs, then renames over it.
bool ReplaceFile(const std::string& path, const std::string& text) {
    std::string fresh = path + ".new";
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || std::rename(fresh.c_str(), path.c_str()) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}
#endif

bool MoveAsideUnreadable(const std::string& path) {
    std::string backup = path + ".bad";
    for (int n = 1; Exists(backup); ++n) backup = path + ".bad." + std::to_string(n);
    return std::rename(path.c_str(), backup.c_str()) == 0;
}

}  // namespace

std::optional<RegStore> ReadRegStoreFile(const std::string& path) {
    StoreLock lock(path, LOCK_SH);
    return ReadUnlocked(path);
}

RegUpdate UpdateRegStoreFile(const std::string& path,
                             const std::function<bool(RegStore*)>& change) {
    std::error_code error;
    std::filesystem::create_directories(FolderOf(path), error);
    if (error) return RegUpdate::NoFolder;
    StoreLock lock(path, LOCK_EX);
    std::optional<RegStore> store = ReadUnlocked(path);
    bool unreadable = !store;
    if (unreadable) store.emplace();
    if (!change(&*store) && !unreadable) return RegUpdate::Done;
    if (unreadable && !MoveAsideUnreadable(path)) return RegUpdate::WriteFailed;
    return ReplaceFile(path, FormatRegStore(*store)) ? RegUpdate::Done : RegUpdate::WriteFailed;
}
