/*
 * Keeps registry keys and values in memory and turns them into REGEDIT4 text and back. Parsing
 * joins continued lines, sorts them into key sections and reads value lines through a LineReader
 * cursor; a line it cannot read is kept as text, so that writing the store gives it back. A value
 * that was read keeps its own line too, and formatting prefers that line to the type and data.
 * Values without a line are spelled out from their type and data, in forms the parser reads.
 */
#include "platform/core/reg_store.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "platform/core/text_file.h"
#include "platform/registry.h"

// A key also counts as present when only something below it is listed: A\B\C makes A\B present,
// while A\BC does not, since a backslash must follow the prefix. The size test comes first so that
// there is a character to look at.
bool RegStore::HasKey(const std::string& path) const {
    for (const RegKey& key : Keys) {
        if (key.Path == path) return true;
        if (key.Path.size() > path.size() && key.Path.compare(0, path.size(), path) == 0 &&
            key.Path[path.size()] == '\\')
            return true;
    }
    return false;
}

RegKey& RegStore::FindOrAddKey(const std::string& path) {
    for (RegKey& key : Keys)
        if (key.Path == path) return key;
    Keys.push_back({path});
    return Keys.back();
}

// The pointer leads into this store; it is null when the key or the value is absent. A key that
// HasKey finds only through its subkeys has no values here.
const RegValue* RegStore::FindValue(const std::string& path, const std::string& name) const {
    for (const RegKey& key : Keys) {
        if (key.Path != path) continue;
        for (const RegValue& value : key.Values)
            if (value.Name == name) return &value;
    }
    return nullptr;
}

void RegStore::SetValue(const std::string& path, RegValue value) {
    RegKey& key = FindOrAddKey(path);
    for (RegValue& old : key.Values) {
        if (old.Name == value.Name) {
            // The old value goes whole, its Line included, but its place in the key stays. A new
            // value with an empty Line is therefore written from its data and not from the text
            // once read.
            old = std::move(value);
            return;
        }
    }
    key.Values.push_back(std::move(value));
}

namespace {

// Reading: a cursor over one logical line.
struct LineReader {
    // Only a reference: the line must outlive the reader.
    const std::string& Line;
    size_t Pos = 0;

    bool AtEnd() const { return Pos >= Line.size(); }
    // Moves on only when word matches. Pos must not pass the end of Line, where compare would
    // throw; at the end itself a non-empty word simply does not match.
    bool Take(const std::string& word) {
        if (Line.compare(Pos, word.size(), word) != 0) return false;
        Pos += word.size();
        return true;
    }
    void SkipBlanks() {
        while (!AtEnd() && (Line[Pos] == ' ' || Line[Pos] == '\t')) ++Pos;
    }
    // A quoted text with \" and \\ escapes.
    std::optional<std::string> Quoted() {
        if (!Take("\"")) return std::nullopt;
        std::string text;
        while (!AtEnd()) {
            char c = Line[Pos++];
            if (c == '"') return text;
            if (c == '\\') {
                if (AtEnd() || (Line[Pos] != '"' && Line[Pos] != '\\')) return std::nullopt;
                c = Line[Pos++];
            }
            text += c;
        }
        return std::nullopt;
    }
    // Stops at maxDigits or at the first other character, so callers check what follows: 1f gives
    // 1 * 16 + 15 = 31. Eight digits, the most asked for here, fit an unsigned long.
    std::optional<unsigned long> Hex(size_t maxDigits) {
        size_t start = Pos;
        unsigned long number = 0;
        while (!AtEnd() && Pos - start < maxDigits) {
            int c = std::tolower(static_cast<unsigned char>(Line[Pos]));
            if (!std::isxdigit(c)) break;
            number =
                number * 16 + static_cast<unsigned long>(std::isdigit(c) ? c - '0' : c - 'a' + 10);
            ++Pos;
        }
        if (Pos == start) return std::nullopt;
        return number;
    }
    // Comma-separated bytes, possibly none.
    std::optional<std::vector<BYTE>> HexBytes() {
        std::vector<BYTE> bytes;
        SkipBlanks();
        if (AtEnd()) return bytes;
        for (;;) {
            SkipBlanks();
            std::optional<unsigned long> byte = Hex(2);
            // A comma needs a byte after it, so "01," fails. So does "123": two digits are taken,
            // and the 3 is no comma.
            if (!byte) return std::nullopt;
            bytes.push_back(static_cast<BYTE>(*byte));
            SkipBlanks();
            if (AtEnd()) return bytes;
            if (!Take(",")) return std::nullopt;
        }
    }
};

std::optional<RegValue> ParseData(LineReader& in, std::string name) {
    RegValue value{std::move(name), REG_NONE, {}};
    if (std::optional<std::string> text = in.Quoted()) {
        value.Type = REG_SZ;
        value.Data.assign(text->begin(), text->end());
        // The stored data includes the closing NUL, which IsPlainText looks for when the value is
        // written.
        value.Data.push_back(0);
    } else if (in.Take("dword:")) {
        size_t start = in.Pos;
        std::optional<unsigned long> number = in.Hex(8);
        // Hex is content with fewer digits, so the count is checked here: dword:1 is refused.
        if (!number || in.Pos - start != 8) return std::nullopt;
        value.Type = REG_DWORD;
        // Lowest byte first: dword:00000102 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) value.Data.push_back(static_cast<BYTE>(*number >> (8 * i)));
    } else {
        value.Type = REG_BINARY;
        // Must be tried before the bare hex, which would match here too and then find a
        // parenthesis where the colon belongs.
        if (in.Take("hex(")) {
            std::optional<unsigned long> type = in.Hex(8);
            if (!type || !in.Take(")")) return std::nullopt;
            value.Type = static_cast<DWORD>(*type);
        } else if (!in.Take("hex")) {
            return std::nullopt;
        }
        if (!in.Take(":")) return std::nullopt;
        std::optional<std::vector<BYTE>> bytes = in.HexBytes();
        if (!bytes) return std::nullopt;
        value.Data = std::move(*bytes);
    }
    in.SkipBlanks();
    if (!in.AtEnd()) return std::nullopt;
    return value;
}

std::optional<RegValue> ParseValueLine(const std::string& line) {
    LineReader in{line};
    std::string name;
    // @ stands for the key's default value, whose name is empty.
    if (!in.Take("@")) {
        std::optional<std::string> quoted = in.Quoted();
        if (!quoted) return std::nullopt;
        name = std::move(*quoted);
    }
    in.SkipBlanks();
    if (!in.Take("=")) return std::nullopt;
    in.SkipBlanks();
    return ParseData(in, std::move(name));
}

// Physical lines joined where a line ends in a backslash (long hex lists).
std::vector<std::string> LogicalLines(const std::string& text) {
    std::vector<std::string> lines;
    bool continued = false;
    TextLines physical(text);
    for (std::string_view line; physical.Next(&line);) {
        if (continued) {
            size_t start = line.find_first_not_of(" \t");
            // The continuation loses its indent: "hex:01,\" followed by "  02" becomes
            // "hex:01,02".
            if (start != std::string_view::npos) lines.back() += line.substr(start);
        } else {
            lines.emplace_back(line);
        }
        continued = !lines.back().empty() && lines.back().back() == '\\';
        if (continued) lines.back().pop_back();
    }
    // Backslashes that nothing follows continue nothing; kept, the line
    // would swallow the next one when written back.
    while (continued && !lines.back().empty() && lines.back().back() == '\\')
        lines.back().pop_back();
    return lines;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The key a [path] line opens; nullopt for other lines, a [-path] deletion
// among them.
std::optional<std::string> KeyHeader(const std::string& line) {
    if (line.size() < 3 || line[0] != '[' || line.back() != ']' || line[1] == '-')
        return std::nullopt;
    return line.substr(1, line.size() - 2);
}

std::string QuoteText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// A string that the quoted form gives back byte for byte: one final NUL and
// no line break or NUL inside.
bool IsPlainText(const RegValue& value) {
    if (value.Type != REG_SZ || value.Data.empty() || value.Data.back() != 0) return false;
    for (size_t i = 0; i + 1 < value.Data.size(); ++i)
        if (value.Data[i] == 0 || value.Data[i] == '\n' || value.Data[i] == '\r') return false;
    return true;
}

std::string FormatData(const RegValue& value) {
    char buffer[32];
    if (IsPlainText(value)) return QuoteText(std::string(value.Data.begin(), value.Data.end() - 1));
    // A REG_DWORD of another length has no dword form; it falls through to hex(4), which keeps its
    // bytes as they are.
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        unsigned long number = 0;
        for (int i = 3; i >= 0; --i) number = number << 8 | value.Data[i];
        std::snprintf(buffer, sizeof buffer, "dword:%08lx", number);
        return buffer;
    }
    std::string text = "hex:";
    if (value.Type != REG_BINARY) {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.Type));
        text = buffer;
    }
    // Without data the bare prefix remains, which HexBytes reads back as no bytes.
    for (size_t i = 0; i < value.Data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%s%02x", i ? "," : "", value.Data[i]);
        text += buffer;
    }
    return text;
}

}  // namespace

std::optional<RegStore> ParseRegStore(const std::string& text) {
    RegStore store;
    std::vector<std::string> lines = LogicalLines(text);
    // Also true when there are no lines at all, so lines[0] exists below.
    if (std::all_of(lines.begin(), lines.end(), IsBlank)) return store;
    if (lines[0] != "REGEDIT4") return std::nullopt;
    store.Unread.clear();
    // Keys and their values by name, so that a large store reads in linear time.
    std::unordered_map<std::string, size_t> keys;
    // Runs parallel to store.Keys: the same index gives a key and the places of its values.
    std::vector<std::unordered_map<std::string, size_t>> values;
    constexpr size_t NONE = SIZE_MAX;
    size_t section = NONE;  // the key whose section this is
    bool readable = false;  // its values follow, not another header's lines
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (std::optional<std::string> path = KeyHeader(line)) {
            // A path met again adds no key: its section goes on filling the first one.
            auto [at, added] = keys.emplace(*path, store.Keys.size());
            if (added) {
                store.Keys.push_back({std::move(*path), {}, {}});
                values.emplace_back();
            }
            section = at->second;
            readable = true;
            continue;
        }
        std::optional<RegValue> value;
        if (readable && !line.empty() && line[0] != '[') value = ParseValueLine(line);
        // Lines under a header that is no key, such as [-path], must not become values of the key
        // before it.
        if (!line.empty() && line[0] == '[') readable = false;
        if (!value) {
            (section == NONE ? store.Unread : store.Keys[section].Unread)
                .push_back(std::move(line));
            continue;
        }
        value->Line = std::move(line);
        // readable is set only together with section, so a parsed value has a real key to go to.
        std::vector<RegValue>& kept = store.Keys[section].Values;
        // Of two values with one name the later wins, in the earlier one's place.
        auto [at, added] = values[section].emplace(value->Name, kept.size());
        if (added)
            kept.push_back(std::move(*value));
        else
            kept[at->second] = std::move(*value);
    }
    return store;
}

std::string FormatRegStore(const RegStore& store) {
    std::string text = "REGEDIT4\n";
    for (const std::string& line : store.Unread) text.append(line).append("\n");
    for (const RegKey& key : store.Keys) {
        text.append("[").append(key.Path).append("]\n");
        for (const RegValue& value : key.Values) {
            // Whoever changes a value's data in place must empty Line too, or the old text is
            // written.
            if (value.Line.empty())
                text.append(value.Name.empty() ? "@" : QuoteText(value.Name))
                    .append("=")
                    .append(FormatData(value));
            else
                text.append(value.Line);
            text.append("\n");
        }
        // These follow the values because they may hold a header such as [-path]; a value written
        // after it would no longer be read as this key's.
        for (const std::string& line : key.Unread) text.append(line).append("\n");
    }
    return text;
}
