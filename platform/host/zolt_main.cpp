// The framework's start: flags, host, then the application object.

#include <csignal>
#include <cstdio>

#include "platform/afxwin.h"
#include "platform/core/text_file.h"
#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/registry.h"
#ifdef _WIN32
#include "platform/host/win32/native.h"
#endif

namespace {

// An error of the run: "<command>: <message>" on standard error. Standard
// I/O, not streams, which would cost the browser build their locales.
void Complain(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", Program().Command.c_str(), message.c_str());
}

int UsageError(const std::string& message) {
    Complain(Printable(message) + "\nTry '" + Program().Command + " --help' for more information.");
    return EXIT_USAGE;
}

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        Complain("no application object");
        return 1;
    }
    if (app->InitInstance()) app->Run();
    int code = app->ExitInstance();
    ResetWindowSystem();
    return code;
}

// The one place a host is picked: a new host is a folder with its factory
// and a line here (or, for a build's window, in platform/host/CMakeLists.txt).
std::unique_ptr<Host> MakeHost(const HostOptions& options) {
    if (options.Headless) return MakeHeadlessHost(options);
    return MakeWindowHost(options);
}

int RunHost(const HostOptions& options) {
    std::unique_ptr<Host> host = MakeHost(options);
    if (host == nullptr) {
        Complain(options.Headless ? "this build has no headless run"
                                  : "this build has no desktop window; use --headless");
        return 1;
    }
    std::string error;
    if (int status = host->Open(&error); status != 0) {
        Complain(error);
        return status;
    }
    int code = 0;
    {
        InstalledHost installed(host.get());
        code = RunApplication();
    }
    return host->Close(code);
}

}  // namespace

int ZoltMain(int argc, char** argv) {
#ifdef _WIN32
    PrepareWindowsProcess();
#endif
    HostOptions options;
    std::string error;
    switch (ParseHostOptions(argc, argv, &options, &error)) {
    case ParseOutcome::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case ParseOutcome::Version:
        std::printf("%s %s\n", Program().Title.c_str(), Program().Version.c_str());
        return 0;
    case ParseOutcome::Error: return UsageError(error);
    case ParseOutcome::Run: break;
    }
    if (!options.StorePath.empty()) SetRegistryStorePath(options.StorePath);
    if (std::string problem = RegistryStoreProblem(); !problem.empty()) {
        Complain(Printable("store '" + RegistryStorePath() + "': " + problem));
        return EXIT_USAGE;
    }
    // A write that fails (a full disk, a file-size limit, a reader gone)
    // is reported where it happens instead of ending the program unsaved.
    // Windows has neither signal: such a write only fails there.
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
#endif
    SetupScreen(options.ScreenWidth(), options.ScreenHeight());
    return RunHost(options);
}
