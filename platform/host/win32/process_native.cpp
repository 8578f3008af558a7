// The process's standard streams and the shell, over the Windows API. This
// file sees the system's headers and none of the platform's.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/core/win32/utf16.h"
#include "platform/host/win32/native.h"

namespace {

bool HasHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Where standard error goes when nothing would show it (a program started
// from Explorer or a shortcut): a file of the temporary folder, shown in a
// message box at the end.
std::wstring KeptErrors;

void KeepErrorsForABox() {
    wchar_t folder[MAX_PATH + 1], file[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"zlt", 0, file) == 0)
        return;
    if (_wfreopen(file, L"w+b", stderr) == nullptr) {
        DeleteFileW(file);
        return;
    }
    KeptErrors = file;
}

}  // namespace

bool PrepareWindowsProcess() {
    // A windowed program started from a console has no standard output
    // unless it is redirected: it borrows the console it was started from.
    bool output = HasHandle(STD_OUTPUT_HANDLE), errors = HasHandle(STD_ERROR_HANDLE);
    bool console = (!output || !errors) && AttachConsole(ATTACH_PARENT_PROCESS);
    if (console) {
        if (!output) std::freopen("CONOUT$", "w", stdout);
        if (!errors) std::freopen("CONOUT$", "w", stderr);
    } else if (!errors) {
        KeepErrorsForABox();
    }
    // No line-end translation: scripts, JSON Lines and messages are the same
    // bytes as elsewhere.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return errors || console;
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | MB_ICONERROR);
}

void ShowKeptErrors(const std::string& caption) {
    if (KeptErrors.empty()) return;
    std::string text;
    if (std::fflush(stderr) == 0 && std::fseek(stderr, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stderr)) > 0;)
            text.append(buffer, got);
    }
    std::fclose(stderr);
    DeleteFileW(KeptErrors.c_str());
    KeptErrors.clear();
    if (!text.empty())
        MessageBoxW(nullptr, Utf16(text).c_str(), Utf16(caption).c_str(), MB_OK | MB_ICONERROR);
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
