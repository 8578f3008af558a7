// The process's standard streams and the shell, over the Windows API. This
// file sees the system's headers and none of the platform's.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/win32/utf16.h"
#include "platform/host/win32/native.h"

namespace {

bool HasHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(FILE* stream) {
    DWORD mode = 0;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != FALSE;
}

UINT ConsoleCodePage = 0;  // the console's own, given back at the end

void GiveBackCodePage() { SetConsoleOutputCP(ConsoleCodePage); }

}  // namespace

bool PrepareWindowsProcess() {
    // A windowed program started from a console has no standard output
    // unless it is redirected: it borrows the console it was started from.
    bool output = HasHandle(STD_OUTPUT_HANDLE), errors = HasHandle(STD_ERROR_HANDLE);
    bool console = (!output || !errors) && AttachConsole(ATTACH_PARENT_PROCESS);
    if (console) {
        if (!output) std::freopen("CONOUT$", "w", stdout);
        if (!errors) std::freopen("CONOUT$", "w", stderr);
    }
    // No line-end translation: scripts, JSON Lines and messages are the same
    // bytes as elsewhere.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // What the program writes is UTF-8: a console shows it as such while the
    // program runs, then goes back to its own code page.
    if ((IsConsole(stdout) || IsConsole(stderr)) && GetConsoleOutputCP() != CP_UTF8) {
        ConsoleCodePage = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit(GiveBackCodePage);
    }
    return errors || console;
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | MB_ICONERROR);
}

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool OpenWebAddressNative(const std::string& address) {
    // The shell may hand the address to a COM server; once per thread is enough.
    static const HRESULT com =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    std::wstring file = Utf16(address);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
