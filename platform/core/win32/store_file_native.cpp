// The store file over the Windows API. This file sees the system's headers
// and none of the platform's.

#include <windows.h>
// The system's name for its own file replacement; ours is below.
#undef ReplaceFile

#include <algorithm>

#include "platform/core/win32/store_file.h"
#include "platform/core/win32/utf16.h"

namespace win32_store {

namespace {

// Full sharing lets a second StoreLock open the lock file while the first still has it open, so
// contention is settled in LockFileEx and not by a failed open.
constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Open(const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileW(Utf16(path).c_str(), access, SHARE_ALL, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// WriteFile takes a 32-bit count, so text goes out in pieces of at most 1 GiB: 2.5 GiB takes at
// least three calls. A call that writes nothing counts as failure, or the loop would never end.
bool WriteAll(HANDLE file, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1 << 30));
        if (!WriteFile(file, text.data() + done, chunk, &wrote, nullptr) || wrote == 0)
            return false;
        done += wrote;
    }
    return true;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath, int operation) {
    std::string lockPath = storePath + ".lock";
    HANDLE file = Open(lockPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    // A lock file that cannot be opened for writing can still be locked through a read-only
    // handle.
    if (file == INVALID_HANDLE_VALUE) file = Open(lockPath, GENERIC_READ, OPEN_EXISTING);
    // INVALID_HANDLE_VALUE is not null, so it is mapped to null for the destructor's single test.
    Handle = file == INVALID_HANDLE_VALUE ? nullptr : file;
    if (Handle == nullptr) return;
    // Zeroed, this gives offset 0; every holder must lock the same single byte to exclude the
    // others.
    OVERLAPPED at{};
    DWORD flags = operation == LOCK_EX ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    LockFileEx(file, flags, 0, 1, 0, &at);  // waits; closing the file releases it
}

StoreLock::~StoreLock() {
    if (Handle != nullptr) CloseHandle(Handle);
}

FileRead ReadWholeFile(const std::string& path, std::string* text) {
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? FileRead::Missing : FileRead::Failed;
    }
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    // A successful read of 0 bytes marks the end of the file. Bytes are appended, so a failure
    // midway leaves the earlier part in text.
    while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got != 0)
        text->append(buffer, got);
    CloseHandle(file);
    return ok ? FileRead::Ok : FileRead::Failed;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
    std::string fresh = path + ".new";
    HANDLE file = Open(fresh, GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(file, text) && FlushFileBuffers(file);
    // CloseHandle stands first so that it runs even after a failed write; the handle must be
    // closed before the move or the delete.
    written = CloseHandle(file) && written;
    if (!written || !MoveFileExW(Utf16(fresh).c_str(), Utf16(path).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(Utf16(fresh).c_str());
        return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace win32_store
