// The framework's start: flags, host, then the application object.

#include <csignal>

#include "platform/afxwin.h"
#include "platform/core/text_file.h"
#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/registry.h"
#ifdef _WIN32
#include <iostream>
#include <sstream>

#include "platform/host/win32/native.h"
#endif

namespace {

int UsageError(const std::string& message) {
    ReportError(Printable(message) + "\nTry '" + Program().Command +
                " --help' for more information.");
    return EXIT_USAGE;
}

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        ReportError("no application object");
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
        ReportError(options.Headless ? "this build has no headless run"
                                     : "this build has no desktop window; use --headless");
        return 1;
    }
    std::string error;
    if (int status = host->Open(&error); status != 0) {
        ReportError(error);
        return status;
    }
    int code = 0;
    {
        InstalledHost installed(host.get());
        code = RunApplication();
    }
    return host->Close(code);
}

int RunZolt(int argc, char** argv) {
    HostOptions options;
    std::string error;
    switch (ParseHostOptions(argc, argv, &options, &error)) {
    case ParseOutcome::Help: WriteOutput(UsageText()); return 0;
    case ParseOutcome::Version:
        WriteOutput(Program().Title + " " + Program().Version + "\n");
        return 0;
    case ParseOutcome::Error: return UsageError(error);
    case ParseOutcome::Run: break;
    }
    if (!options.StorePath.empty()) SetRegistryStorePath(options.StorePath);
    if (std::string problem = RegistryStoreProblem(); !problem.empty()) {
        std::string path = RegistryStorePath();
        ReportError(Printable((path.empty() ? "store: " : "store '" + path + "': ") + problem));
        return EXIT_USAGE;
    }
    // What the store says where no message box does (a write its lock kept out).
    SetRegistryNoticeHook(&ReportError);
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

}  // namespace

int ZoltMain(int argc, char** argv) {
#ifdef _WIN32
    bool shown = PrepareWindowsProcess();
    // The arguments as the system keeps them, so that names beyond the code
    // page arrive whole on every version of Windows.
    std::vector<std::string> arguments = CommandLineArguments();
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    if (!arguments.empty()) {
        argc = static_cast<int>(arguments.size());
        argv = pointers.data();
    }
    if (shown) return RunZolt(argc, argv);
    // Errors that no console would show are kept and shown in a message box
    // at the end (a bad --levels, an unreadable store).
    std::ostringstream kept;
    std::streambuf* errors = std::cerr.rdbuf(kept.rdbuf());
    int code = RunZolt(argc, argv);
    std::cerr.rdbuf(errors);
    if (!kept.str().empty()) ShowErrorBox(Program().Title, kept.str());
    return code;
#else
    return RunZolt(argc, argv);
#endif
}
