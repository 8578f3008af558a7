/*
 * Routes the program's message boxes, sleeps and UI calls to one host while an InstalledHost
 * lives, and formats titles and JSON strings. The platform's handlers are plain functions with no
 * host argument, so they reach it through Installed. The handlers they replace are kept, and the
 * default OnSleep calls the kept one.
 */
#include "platform/host/host.h"

#include <cstdio>

#include "platform/host/zolt_main.h"

namespace {

Host* Installed = nullptr;
MessageBoxHandler PlatformMessageBox = nullptr;
SleepHandler PlatformSleep = nullptr;

int MessageBoxOfHost(HWND owner, const char* text, const char* caption, UINT style) {
    return Installed->OnMessageBox(owner, text, caption, style);
}

void SleepOfHost(DWORD milliseconds) { Installed->OnSleep(milliseconds); }

}  // namespace

int Host::OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    return ShowMessageBox(owner, text, caption, style);
}

void Host::OnSleep(DWORD milliseconds) { PlatformSleep(milliseconds); }

std::string WindowTitle(const ProgramStatus& status) {
    return status.Line.empty() ? Program().Title : Program().Title + " - " + status.Line;
}

InstalledHost::InstalledHost(Host* host) {
    // Set before the handlers go in, since both dereference Installed unchecked; the destructor
    // clears it last.
    Installed = host;
    SetUiHost(host);
    PlatformMessageBox = SetMessageBoxHandler(&MessageBoxOfHost);
    PlatformSleep = SetSleepHandler(&SleepOfHost);
}

InstalledHost::~InstalledHost() {
    SetSleepHandler(PlatformSleep);
    SetMessageBoxHandler(PlatformMessageBox);
    SetUiHost(nullptr);
    Installed = nullptr;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}
