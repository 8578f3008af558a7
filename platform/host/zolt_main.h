#pragma once
// The program's entry. ZoltMain parses the flags, sets up the desktop or the
// headless host and runs the application object's InitInstance.

// An option a program adds to the framework's own. valueName null: a flag
// without a value. The handler gets the value (null for a flag) and returns
// false when it is not acceptable; ZoltMain then reports it and exits with 2.
using ProgramOptionHandler = bool (*)(const char* value);
void AddProgramOption(const char* name, const char* valueName, const char* help,
                      ProgramOptionHandler handler);

int ZoltMain(int argc, char** argv);
