// A Windows program that holds a file open without sharing it, as another
// program may (a backup or a synchronising tool), until its standard input
// ends: hold.exe FILE prints "held" once it holds it.

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::puts("held");
    std::fflush(stdout);
    for (char c; std::fread(&c, 1, 1, stdin) == 1;) {}
    CloseHandle(file);
    return 0;
}
