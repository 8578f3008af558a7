#pragma once
// The window and control style names a script may use, with their values.

#include <cstdint>
#include <optional>
#include <string>

namespace rc {

std::optional<uint32_t> StyleValue(const std::string& name);
// IDOK and the other standard command ids.
std::optional<int> CommandId(const std::string& name);

}  // namespace rc
