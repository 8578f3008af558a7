#pragma once
// The registry's contents in memory, and their text form: the registry-export
// format ("REGEDIT4", then a [key] line and its "name"=data lines per key).

#include <optional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct RegValue {
    std::string Name;  // empty for the key's default value, written @
    DWORD Type;
    std::vector<BYTE> Data;
};

struct RegKey {
    std::string Path;  // full path, root included: HKEY_CURRENT_USER\Software\...
    std::vector<RegValue> Values;
};

struct RegStore {
    std::vector<RegKey> Keys;

    // The key exists when it has a section or a key below it has one.
    bool HasKey(const std::string& path) const;
    RegKey& FindOrAddKey(const std::string& path);
    const RegValue* FindValue(const std::string& path, const std::string& name) const;
    void SetValue(const std::string& path, RegValue value);
};

// nullopt when the text is not a store we can read back exactly.
std::optional<RegStore> ParseRegStore(const std::string& text);
std::string FormatRegStore(const RegStore& store);
