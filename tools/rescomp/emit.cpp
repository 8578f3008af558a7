// C++ output of the resource compiler.

#include "tools/rescomp/emit.h"

#include <cstdio>

namespace rc {
namespace {

std::string Quote(const std::string& s) {
    std::string out = "\"";
    char buf[8];
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

std::string KeyText(const Key& k) {
    return k.Text.empty() ? "{nullptr, " + std::to_string(k.Id) + "}"
                          : "{" + Quote(k.Text) + ", 0}";
}

void EmitBytes(const std::vector<uint8_t>& data, size_t index, std::ostream& out) {
    out << "const unsigned char Data" << index << "[] =\n";
    char buf[8];
    std::string line = "    \"";
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "\\%03o", data[i]);
        line += buf;
        if (line.size() > 96) {
            out << line << "\"\n";
            line = "    \"";
        }
    }
    out << line << "\";\n";
}

template <class T, class F>
void EmitArray(const char* type, const char* name, const std::vector<T>& items, std::ostream& out,
               F each) {
    if (items.empty()) return;
    out << "const " << type << " " << name << "[] = {\n";
    for (const T& item : items) out << "    " << each(item) << ",\n";
    out << "};\n";
}

std::string DialogText(const Dialog& d) {
    std::string s = "{" + std::to_string(d.Id) + ", " + Quote(d.Caption) + ", " +
                    std::to_string(d.X) + ", " + std::to_string(d.Y) + ", " + std::to_string(d.Cx) +
                    ", " + std::to_string(d.Cy) + ", " + std::to_string(d.Style) + "u, " +
                    std::to_string(d.ExStyle) + "u, " + Quote(d.FontName) + ", " +
                    std::to_string(d.FontSize) + ", {";
    for (const Control& c : d.Controls)
        s += "\n        {" + Quote(c.ClassName) + ", " + Quote(c.Text) + ", " +
             std::to_string(c.Id) + ", " + std::to_string(c.X) + ", " + std::to_string(c.Y) + ", " +
             std::to_string(c.Cx) + ", " + std::to_string(c.Cy) + ", " + std::to_string(c.Style) +
             "u},";
    return s + "}}";
}

std::string MenuText(const Menu& m) {
    std::string s = "{" + std::to_string(m.Id) + ", {";
    for (const Popup& p : m.Popups) {
        s += "\n        {" + Quote(p.Text) + ", {";
        for (const MenuItem& item : p.Items)
            s += "{" + std::to_string(item.Id) + ", " + Quote(item.Text) + "}, ";
        s += "}},";
    }
    return s + "}}";
}

std::string Table(const char* name, bool present) { return present ? name : "nullptr"; }

}  // namespace

void EmitSource(const Script& script, const EmitOptions& options, std::ostream& out) {
    out << "// Compiled by zolt-rc from " << options.ScriptName << "; do not edit.\n\n"
        << "#include \"platform/resources.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < script.Resources.size(); ++i)
        EmitBytes(script.Resources[i].Data, i, out);
    size_t index = 0;
    EmitArray("ResourceEntry", "Entries", script.Resources, out, [&](const RawResource& r) {
        std::string n = std::to_string(index++);
        return "{" + KeyText(r.Type) + ", " + KeyText(r.Name) + ", Data" + n + ", " +
               std::to_string(r.Data.size()) + "}";
    });
    EmitArray("StringEntry", "Strings", script.Strings, out, [](const auto& s) {
        return "{" + std::to_string(s.first) + ", " + Quote(s.second) + "}";
    });
    EmitArray("DialogTemplate", "Dialogs", script.Dialogs, out, DialogText);
    EmitArray("MenuTemplate", "Menus", script.Menus, out, MenuText);
    out << "\n}  // namespace\n\n"
        << "extern const ResourceSet " << options.Symbol << ";\n"
        << "const ResourceSet " << options.Symbol << "{"
        << Table("Entries", !script.Resources.empty()) << ", " << script.Resources.size() << ", "
        << Table("Strings", !script.Strings.empty()) << ", " << script.Strings.size() << ", "
        << Table("Dialogs", !script.Dialogs.empty()) << ", " << script.Dialogs.size() << ", "
        << Table("Menus", !script.Menus.empty()) << ", " << script.Menus.size() << "};\n";
    if (options.Register)
        out << "\nnamespace {\n[[maybe_unused]] const bool Registered = RegisterResourceSet(&"
            << options.Symbol << ");\n}  // namespace\n";
}

}  // namespace rc
