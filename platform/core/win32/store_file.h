#pragma once
// The store file's system calls on Windows, under the names reg_file.cpp
// gives its POSIX ones, behind standard types only (store_file_native.cpp
// includes the system's headers). The lock is a byte range locked on the
// lock file beside the store; the replacement is a move over the old file.

#include <string>

namespace win32_store {

constexpr int LOCK_SH = 1;
constexpr int LOCK_EX = 2;

// Holds the lock file beside the store locked (LOCK_SH or LOCK_EX). Without
// a lock file the access goes ahead unlocked; a write there fails on its own.
class StoreLock {
public:
    StoreLock(const std::string& storePath, int operation);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    void* Handle;
};

enum class FileRead { Ok, Missing, Failed };
FileRead ReadWholeFile(const std::string& path, std::string* text);
// Writes beside the store, flushes, then moves the new file over it.
bool ReplaceFile(const std::string& path, const std::string& text);
bool Exists(const std::string& path);

}  // namespace win32_store
