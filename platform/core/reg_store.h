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
    // The line it was read from, written back as it stands while the value
    // is not set again: a store is rewritten no larger than it was read.
    std::string Line = {};
    // The same name, type and bytes, however written.
    bool operator==(const RegValue& other) const {
        return Name == other.Name && Type == other.Type && Data == other.Data;
    }
};

// Lines of a store that are not keys or values this registry reads (comments,
// a registry editor's own notations, damaged lines, blank lines) are kept as
// they stand and written back where they were found: under the key whose
// section they are in, or before the first key. A key or a store made here
// ends in a blank line.
struct RegKey {
    std::string Path;  // full path, root included: HKEY_CURRENT_USER\Software\...
    std::vector<RegValue> Values = {};
    std::vector<std::string> Unread = {""};  // written after the values
    bool operator==(const RegKey&) const = default;
};

struct RegStore {
    std::vector<std::string> Unread = {""};  // before the first key
    std::vector<RegKey> Keys;
    bool operator==(const RegStore&) const = default;

    // The key exists when it has a section or a key below it has one.
    bool HasKey(const std::string& path) const;
    RegKey& FindOrAddKey(const std::string& path);
    const RegValue* FindValue(const std::string& path, const std::string& name) const;
    void SetValue(const std::string& path, RegValue value);
};

// nullopt when the text is not a store at all: it is neither blank nor starts
// with the line "REGEDIT4" (after a UTF-8 byte-order mark, if any).
// Takes time linear in the text.
std::optional<RegStore> ParseRegStore(const std::string& text);
// A parsed store comes back as it was read, but for line ends (LF) and a
// byte-order mark (dropped): never larger, but for a last line's end.
std::string FormatRegStore(const RegStore& store);
