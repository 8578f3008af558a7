#pragma once
// Writes a parsed script as C++ source defining a ResourceSet.

#include <ostream>
#include <string>

#include "tools/rescomp/script.h"

namespace rc {

struct EmitOptions {
    std::string Symbol;    // name of the ResourceSet defined
    bool Register = true;  // register it with the lookups at start-up
    std::string ScriptName;
};

void EmitSource(const Script& script, const EmitOptions& options, std::ostream& out);

}  // namespace rc
