#include "platform/host/host.h"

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
