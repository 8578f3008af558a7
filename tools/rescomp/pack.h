#pragma once
// A resource pack: a script's raw resources in one file a program reads at
// run time (platform/resources.h, RegisterResourcePack), for a program that
// fetches part of its resources when it needs them instead of carrying them.
//
//   "ZRPK", the entry count (32 bits), then each entry: its type and its
//   name (a 16-bit id; 0 and a NUL-terminated name for a named key), the
//   size of its data (32 bits) and the data. Numbers are little-endian.
//
// The data is each resource's, but for a PNG picture: its pixels are written
// stored, not deflated, and the pack is meant to be sent compressed as a
// whole, which compresses them better than the picture's own deflate.

#include <cstdint>
#include <vector>

#include "tools/rescomp/script.h"

namespace rc {

// Throws ScriptError when the script holds more than raw resources, or a PNG
// picture it cannot read.
std::vector<uint8_t> PackBytes(const Script& script, const std::string& scriptName);

// The PNG file png with its image data in stored deflate blocks: the same
// picture. Throws ScriptError (with what) when png is no PNG it can read.
std::vector<uint8_t> StoredPng(const std::vector<uint8_t>& png, const std::string& what);

}  // namespace rc
