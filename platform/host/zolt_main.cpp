// The framework's start: flags, host, then the application object.

#include <csignal>
#include <iostream>
#include <memory>
#include <utility>

#include "platform/afxwin.h"
#include "platform/core/text_file.h"
#include "platform/host/headless.h"
#include "platform/host/options.h"
#include "platform/registry.h"
#ifdef ZOLT_HAVE_DESKTOP
#include "platform/host/desktop.h"
using WindowHost = DesktopHost;
#endif
#ifdef ZOLT_HAVE_WIN32
#include "platform/host/win32/win32_host.h"
using WindowHost = Win32Host;
#endif
#ifdef ZOLT_HAVE_BROWSER
#include "platform/host/browser/browser.h"
#endif

namespace {

constexpr int EXIT_USAGE = 2;

// An error of the run: "<command>: <message>" on standard error.
std::ostream& Complain() { return std::cerr << Program().Command << ": "; }

// What the store says where no message box does (a write its lock kept out).
void ComplainOfStore(const std::string& notice) { Complain() << notice << "\n"; }

int UsageError(const std::string& message) {
    Complain() << Printable(message) << "\nTry '" << Program().Command
               << " --help' for more information.\n";
    return EXIT_USAGE;
}

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        Complain() << "no application object\n";
        return 1;
    }
    if (app->InitInstance()) app->Run();
    int code = app->ExitInstance();
    ResetWindowSystem();
    return code;
}

// Standard input, whatever it is, or a regular file or a pipe: a directory
// or a device is no script.
bool ReadScript(const HostOptions& options, std::vector<ScriptCommand>* commands,
                std::string* error) {
    if (options.ScriptPath.empty()) return ParseScript(std::cin, commands, error);
    std::string text;
    FileReading reading =
        ReadTextFile(options.ScriptPath, SCRIPT_LIMIT, FileKinds::RegularOrPipe, &text);
    if (reading.Result != FileRead::Done) {
        *error = Printable("cannot read script '" + options.ScriptPath + "': " + reading.Problem);
        return false;
    }
    return ParseScriptText(text, commands, error);
}

int RunHeadless(const HostOptions& options) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ReadScript(options, &commands, &error)) {
        Complain() << error << "\n";
        return EXIT_USAGE;
    }
    HeadlessHost host(std::move(commands), std::cout);
    int code = RunApplication();
    if (host.Finish() && code == 0) code = 1;
    if (!host.PrintExit(code) && code == 0) code = 1;
    return code;
}

int RunDesktop(const HostOptions& options) {
#if defined(ZOLT_HAVE_DESKTOP) || defined(ZOLT_HAVE_WIN32)
    WindowHost host(options.Zoom);
    std::string error;
    if (!host.Open(&error)) {
        Complain() << error << "\n";
        return 1;
    }
    SetUiHost(&host);
    SetMessageBoxHandler(&ShowMessageBox);
    int code = RunApplication();
    SetMessageBoxHandler(nullptr);
    SetUiHost(nullptr);
    return code;
#elif defined(ZOLT_HAVE_BROWSER)
    (void)options;
    return RunBrowser(RunApplication);
#else
    (void)options;
    Complain() << "this build has no desktop window; use --headless\n";
    return 1;
#endif
}

int RunZolt(int argc, char** argv) {
    HostOptions options;
    std::string error;
    switch (ParseHostOptions(argc, argv, &options, &error)) {
    case ParseOutcome::Help: std::cout << UsageText(); return 0;
    case ParseOutcome::Version:
        std::cout << Program().Title << " " << Program().Version << "\n";
        return 0;
    case ParseOutcome::Error: return UsageError(error);
    case ParseOutcome::Run: break;
    }
    if (!options.StorePath.empty()) SetRegistryStorePath(options.StorePath);
    if (std::string problem = RegistryStoreProblem(); !problem.empty()) {
        std::string path = RegistryStorePath();
        Complain() << Printable((path.empty() ? "store: " : "store '" + path + "': ") + problem)
                   << "\n";
        return EXIT_USAGE;
    }
    SetRegistryNoticeHook(&ComplainOfStore);
    // A write that fails (a full disk, a file-size limit, a reader gone)
    // is reported where it happens instead of ending the program unsaved.
    // Windows has neither signal: such a write only fails there.
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
#endif
    SetupScreen(options.ScreenWidth(), options.ScreenHeight());
    return options.Headless ? RunHeadless(options) : RunDesktop(options);
}

}  // namespace

int ZoltMain(int argc, char** argv) {
#ifdef ZOLT_HAVE_WIN32
    PrepareWindowsProcess();
    int code = RunZolt(argc, argv);
    ShowKeptErrors(Program().Title);
    return code;
#else
    return RunZolt(argc, argv);
#endif
}
