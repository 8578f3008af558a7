// A build without a window host (a native build of the tools alone): only
// headless runs.

#include "platform/host/host.h"

std::unique_ptr<Host> MakeWindowHost(const HostOptions&) { return nullptr; }
