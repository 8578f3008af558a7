// The store file's and the text reader's file calls over the Windows API.
// This file sees the system's headers and none of the platform's.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/file_calls.h"
#include "platform/core/win32/utf16.h"

namespace file_calls {

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_INVALID_DRIVE ||
           error == ERROR_BAD_NETPATH;
}

// The failures a POSIX system has too in its C library's words, so that
// messages read the same on both; the rest in the system's own.
Failure FailureOf(DWORD error) {
    if (IsMissing(error)) return {true, "No such file or directory"};
    if (error == ERROR_ACCESS_DENIED) return {false, "Permission denied"};
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
        return {false, "No space left on device"};
    wchar_t* text = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.'))
        wide.pop_back();
    std::string reason = Utf8(wide);
    return {false, reason.empty() ? "error " + std::to_string(error) : reason};
}

HANDLE Open(const std::string& path, DWORD access, DWORD disposition, DWORD flags = 0) {
    return CreateFileW(Utf16(path).c_str(), access, SHARE_ALL, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

// Opens what path names, a folder too, to look at it.
HANDLE OpenToLook(const std::string& path) {
    return Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
}

HANDLE HandleOf(intptr_t file) { return reinterpret_cast<HANDLE>(file); }

bool WriteAll(HANDLE file, std::string_view text) {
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

// Writes the new store beside the old one and flushes it.
bool WriteBeside(const std::string& fresh, const std::string& text) {
    DeleteFileW(Utf16(fresh).c_str());
    HANDLE file = CreateFileW(Utf16(fresh).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(file, text) && FlushFileBuffers(file);
    written = CloseHandle(file) && written;
    if (!written) DeleteFileW(Utf16(fresh).c_str());
    return written;
}

bool Move(const std::string& from, const std::string& to) {
    return MoveFileExW(Utf16(from).c_str(), Utf16(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Moves fresh over target. The system's replacement keeps what Windows has
// for a mode and an owner: the old file's attributes and security.
bool MoveOver(const std::string& fresh, const std::string& target) {
    if (!Exists(target)) return Move(fresh, target);
    if (ReplaceFileW(Utf16(target).c_str(), Utf16(fresh).c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr))
        return true;
    // These two leave the old file gone or elsewhere and the new one in
    // place beside it, which then takes its place as it is.
    DWORD error = GetLastError();
    return (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
            error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) &&
           Move(fresh, target);
}

// The path GetFinalPathNameByHandle gives, as a program would write it:
// without the \\?\ before a drive letter or UNC\ before a server, unless the
// path is too long to be read without it.
std::string Plain(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0 && path.size() - 6 < MAX_PATH)
        path = L"\\" + path.substr(7);
    else if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() - 4 < MAX_PATH)
        path = path.substr(4);
    return Utf8(path);
}

std::filesystem::path PathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace

intptr_t OpenToRead(const std::string& path, bool, Failure* failure) {
    // Opening a pipe never waits on Windows. A folder opens, to be refused
    // as a folder.
    HANDLE file = Open(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (file == INVALID_HANDLE_VALUE) *failure = FailureOf(GetLastError());
    return reinterpret_cast<intptr_t>(file);
}

intptr_t OpenToWrite(const std::string& path, Failure* failure) {
    HANDLE file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) *failure = FailureOf(GetLastError());
    return reinterpret_cast<intptr_t>(file);
}

bool Describe(intptr_t file, Kind* kind, uint64_t* size, Failure* failure) {
    *size = 0;
    switch (GetFileType(HandleOf(file))) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_PIPE: *kind = Kind::Pipe; return true;
    default: *kind = Kind::Other; return true;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(HandleOf(file), &info)) {
        *failure = FailureOf(GetLastError());
        return false;
    }
    *kind =
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Directory : Kind::Regular;
    *size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    return true;
}

long long Read(intptr_t file, char* buffer, size_t size, Failure* failure) {
    DWORD got = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1 << 30));
    if (ReadFile(HandleOf(file), buffer, chunk, &got, nullptr)) return got;
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // the writer is done
    *failure = FailureOf(error);
    return -1;
}

bool Close(intptr_t file) { return file == StandardInput() || CloseHandle(HandleOf(file)); }

intptr_t StandardInput() { return reinterpret_cast<intptr_t>(GetStdHandle(STD_INPUT_HANDLE)); }

long long Position(intptr_t file) {
    LARGE_INTEGER position{};
    if (GetFileType(HandleOf(file)) != FILE_TYPE_DISK ||
        !SetFilePointerEx(HandleOf(file), LARGE_INTEGER{}, &position, FILE_CURRENT))
        return -1;
    return position.QuadPart;
}

bool Seek(intptr_t file, uint64_t position, Failure* failure) {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    if (SetFilePointerEx(HandleOf(file), to, nullptr, FILE_BEGIN)) return true;
    *failure = FailureOf(GetLastError());
    return false;
}

intptr_t OpenScratch(Failure* failure) {
    wchar_t folder[MAX_PATH + 1];
    wchar_t path[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"zlt", 0, path) == 0) {
        *failure = FailureOf(GetLastError());
        return -1;
    }
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *failure = FailureOf(GetLastError());
        DeleteFileW(path);
        return -1;
    }
    return reinterpret_cast<intptr_t>(file);
}

bool Write(intptr_t file, const char* bytes, size_t size, Failure* failure) {
    if (WriteAll(HandleOf(file), std::string_view(bytes, size))) return true;
    *failure = FailureOf(GetLastError());
    return false;
}

bool DescribePath(const std::string& path, Kind* kind, uint64_t* size) {
    HANDLE file = OpenToLook(path);
    if (file == INVALID_HANDLE_VALUE) return false;
    Failure failure;
    bool described = Describe(reinterpret_cast<intptr_t>(file), kind, size, &failure);
    CloseHandle(file);
    return described;
}

bool ResolveLinks(const std::string& path, std::string* target) {
    // The same target whether the file is there yet or not, so that the
    // holds of this process find it again: for what is not there, the final
    // path of the nearest folder above it that is, then the rest.
    *target = path;
    std::wstring full(32768, L'\0');
    DWORD length = GetFullPathNameW(Utf16(path).c_str(), static_cast<DWORD>(full.size()),
                                    full.data(), nullptr);
    if (length == 0 || length >= full.size()) return true;
    std::filesystem::path at = full.substr(0, length), rest;
    for (;;) {
        HANDLE file = CreateFileW(at.c_str(), FILE_READ_ATTRIBUTES, SHARE_ALL, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            std::wstring final(32768, L'\0');
            length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            CloseHandle(file);
            // A device has no such path; it stays as named.
            if (length == 0 || length >= final.size()) return true;
            std::filesystem::path found = final.substr(0, length);
            *target = Plain((rest.empty() ? found : found / rest).wstring());
            return true;
        }
        DWORD error = GetLastError();
        if (error == ERROR_CANT_RESOLVE_FILENAME) return false;
        // What cannot be looked at, or a drive that is not there, stays as named.
        if (!IsMissing(error) || !at.has_relative_path()) return true;
        rest = rest.empty() ? at.filename() : at.filename() / rest;
        at = at.parent_path();
    }
}

std::string FolderOf(const std::string& path) {
    std::u8string folder = PathOf(path).parent_path().u8string();
    return folder.empty() ? "." : std::string(folder.begin(), folder.end());
}

bool CreateFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(PathOf(folder), error);
    return !error;
}

bool Exists(const std::string& path) {
    return GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

Lock::Lock(const std::string& target, bool exclusive, int waitMs) : m_File(-1) {
    Kind kind;
    uint64_t size = 0;
    if (DescribePath(target, &kind, &size) && kind != Kind::Regular) {
        m_Reason = "not a regular file";
        return;
    }
    std::string lockPath = target + ".lock";
    HANDLE file = Open(lockPath, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) file = Open(lockPath, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        m_Reason = "cannot open '" + lockPath + "': " + FailureOf(GetLastError()).Reason;
        return;
    }
    m_File = reinterpret_cast<intptr_t>(file);
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitMs);
    for (DWORD pause = 1;; pause = std::min<DWORD>(pause * 2, 50)) {
        OVERLAPPED at{};
        if (LockFileEx(file, flags, 0, 1, 0, &at)) {
            m_State = LockState::Held;
            return;
        }
        DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION) {
            m_Reason = "cannot lock '" + lockPath + "': " + FailureOf(error).Reason;
            return;  // Unopened: no other program holds it
        }
        if (GetTickCount64() >= deadline) break;
        Sleep(pause);
    }
    m_State = LockState::Busy;
}

Lock::~Lock() {
    if (m_File != -1) CloseHandle(HandleOf(m_File));  // which releases the lock
}

bool MayWrite(const std::string& target) {
    DWORD attributes = GetFileAttributesW(Utf16(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(GetLastError());
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    HANDLE file = Open(target, GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return IsMissing(GetLastError());
    CloseHandle(file);
    return true;
}

bool Replace(const std::string& target, const std::string& text) {
    std::string fresh = target + ".new";
    if (!WriteBeside(fresh, text)) return false;
    if (!MoveOver(fresh, target)) {
        // The new file stays where it may be all that is left of the store.
        if (Exists(target)) DeleteFileW(Utf16(fresh).c_str());
        return false;
    }
    return true;
}

bool KeepCopy(const std::string& target, const std::string& backup, const std::string& bytes) {
    return CreateHardLinkW(Utf16(backup).c_str(), Utf16(target).c_str(), nullptr) ||
           WriteBeside(backup, bytes);
}

bool NamesFolder(const std::string& path) {
    std::u8string name = PathOf(path).filename().u8string();
    return name.empty() || name == u8"." || name == u8"..";
}

bool IsAbsolute(const std::string& path) { return PathOf(path).is_absolute(); }

std::string HomeFolder() {
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    return home != nullptr ? Utf8(home) : "";
}

}  // namespace file_calls
