#pragma once
// The program's entry. ZoltMain parses the flags, picks and opens the host
// (headless, or the build's window) and runs the application object's
// InitInstance. What the framework says of the program, and what its dump
// command prints, the program tells it first.

#include <string>

// An option a program adds to the framework's own. valueName null: a flag
// without a value. The handler gets the value (null for a flag) and returns
// false when it is not acceptable; ZoltMain then reports it and exits with 2.
using ProgramOptionHandler = bool (*)(const char* value);
void AddProgramOption(const char* name, const char* valueName, const char* help,
                      ProgramOptionHandler handler);

// Command: the name in the usage and before every error; Title: the desktop
// window's; Version: after the title in --version; Summary: the usage's
// second line.
struct ProgramInfo {
    std::string Command = "program";
    std::string Title = "Program";
    std::string Version = "0";
    std::string Summary;
};
void SetProgramInfo(ProgramInfo info);
const ProgramInfo& Program();

// The line the headless run's dump command prints (without its newline):
// the program's state as one JSON object. Without one, dump prints nothing.
using StateLineSource = std::string (*)();
void SetStateLineSource(StateLineSource source);
StateLineSource ProgramStateLine();

// An error of the run, "<command>: <message>" and a line end, on standard
// error (which Windows keeps for a message box where no console shows it);
// the usage and the version on standard output. Streams where the program
// has them, standard I/O in the browser's, which would carry their locales
// for nothing else.
void ReportError(const std::string& message);
void WriteOutput(const std::string& text);

int ZoltMain(int argc, char** argv);
