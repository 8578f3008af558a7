// A Windows program that holds a file open without sharing it, as another
// program may (a backup or a synchronising tool), or with "lock" holds the
// byte-range lock a running copy of the game takes in it, until its
// standard input ends: hold.exe FILE [lock] prints "held" once it holds it.

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    bool lock = argc == 3 && std::wcscmp(argv[2], L"lock") == 0;
    if (argc != 2 && !lock) return 2;
    HANDLE file = lock ? CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, 0, nullptr)
                       : CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    OVERLAPPED at{};
    if (lock && !LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) return 1;
    std::puts("held");
    std::fflush(stdout);
    for (char c; std::fread(&c, 1, 1, stdin) == 1;) {}
    CloseHandle(file);
    return 0;
}
