// The run's errors and output through the streams, where Windows can keep
// the errors for a message box (ZoltMain).

#include <iostream>

#include "platform/host/zolt_main.h"

void ReportError(const std::string& message) {
    std::cerr << Program().Command << ": " << message << "\n";
}

void WriteOutput(const std::string& text) { std::cout << text; }
