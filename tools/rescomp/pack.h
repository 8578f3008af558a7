#pragma once
// A resource pack: a script's raw resources in one file a program reads at
// run time (platform/resources.h, RegisterResourcePack), for a program that
// fetches part of its resources when it needs them instead of carrying them.
//
//   "ZRPK", the entry count (32 bits), then each entry: its type and its
//   name (a 16-bit id; 0 and a NUL-terminated name for a named key), the
//   size of its data (32 bits) and the data, the resource's own bytes.
//   Numbers are little-endian.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rescomp/script.h"

namespace rc {

// Throws ScriptError when the script holds more than raw resources.
std::vector<uint8_t> PackBytes(const Script& script, const std::string& scriptName);

}  // namespace rc
