// Style and command id names known to the resource compiler.

#include "tools/rescomp/styles.h"

#include <map>

namespace rc {

// Two fixed tables translate the symbolic names in a script into numbers, styles here and command
// ids in CommandId. Lookup is exact and case-sensitive, and an unknown name gives nullopt rather
// than 0, since 0 is a real style value.
std::optional<uint32_t> StyleValue(const std::string& name) {
    static const std::map<std::string, uint32_t> styles = {
        {"WS_POPUP", 0x80000000},         {"WS_CHILD", 0x40000000},
        {"WS_VISIBLE", 0x10000000},       {"WS_DISABLED", 0x08000000},
        {"WS_CAPTION", 0x00C00000},       {"WS_BORDER", 0x00800000},
        {"WS_VSCROLL", 0x00200000},       {"WS_SYSMENU", 0x00080000},
        {"WS_GROUP", 0x00020000},         {"WS_TABSTOP", 0x00010000},
        {"DS_MODALFRAME", 0x00000080},    {"DS_SETFONT", 0x00000040},
        {"DS_CENTER", 0x00000800},        {"SS_LEFT", 0x00000000},
        {"SS_CENTER", 0x00000001},        {"SS_RIGHT", 0x00000002},
        {"SS_NOTIFY", 0x00000100},        {"BS_PUSHBUTTON", 0x00000000},
        {"BS_DEFPUSHBUTTON", 0x00000001}, {"WS_EX_CAPTIONOKBTN", 0x80000000},
        {"WS_EX_NODRAG", 0x40000000},
    };
    auto it = styles.find(name);
    if (it == styles.end()) return std::nullopt;
    return it->second;
}

// The parser asks here first and treats a word as a style only if this finds nothing, so a name
// added to both tables would be read as a command id.
std::optional<int> CommandId(const std::string& name) {
    static const std::map<std::string, int> ids = {
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDYES", 6}, {"IDNO", 7}, {"IDC_STATIC", -1},
    };
    auto it = ids.find(name);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

}  // namespace rc
