// The resource compiler's pack output.

#include "tools/rescomp/pack.h"

#include "tools/rescomp/lexer.h"

namespace rc {
namespace {

// Writes the low 16 bits, low byte first: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// Id 5 gives the bytes 05 00; the name AB gives 00 00 41 42 00, where the leading zero tells a
// reader that text follows.
void PutKey(std::vector<uint8_t>* out, const Key& key) {
    Put16(out, key.Text.empty() ? static_cast<uint32_t>(key.Id) : 0);
    if (key.Text.empty()) return;
    out->insert(out->end(), key.Text.begin(), key.Text.end());
    out->push_back(0);
}

}  // namespace

std::vector<uint8_t> PackBytes(const Script& script, const std::string& scriptName) {
    if (!script.Strings.empty() || !script.Dialogs.empty() || !script.Menus.empty())
        throw ScriptError(scriptName + ": a pack holds raw resources only, not strings, " +
                          "dialogs or menus");
    std::vector<uint8_t> out = {'Z', 'R', 'P', 'K'};
    Put32(&out, static_cast<uint32_t>(script.Resources.size()));
    for (const RawResource& r : script.Resources) {
        PutKey(&out, r.Type);
        PutKey(&out, r.Name);
        Put32(&out, static_cast<uint32_t>(r.Data.size()));
        // No padding follows the data, so an entry's start is found only by walking the entries
        // before it.
        out.insert(out.end(), r.Data.begin(), r.Data.end());
    }
    return out;
}

}  // namespace rc
