// The resource script parser.

#include "tools/rescomp/script.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "tools/rescomp/lexer.h"
#include "tools/rescomp/styles.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Reads a resource script into a Script by recursive descent over the token list, looking one
// token ahead. Run calls Statement until the End token; Statement reads the name and type, then
// hands over to the method for that type, which consumes the rest and appends its result to Out.
// Dialogs, menus and strings are kept as structures, while bitmaps, icons and data become raw
// bytes through Add. All methods share the cursor Pos, so the order of calls is the grammar, and
// the first fault throws ScriptError.
constexpr int RT_BITMAP = 2, RT_RCDATA = 10, RT_GROUP_ICON = 14;

struct ControlKind {
    const char* ClassName;
    uint32_t Style;  // besides WS_CHILD | WS_VISIBLE
};
// The map is static, so references into it stay valid for the whole run; ControlLine keeps one.
const std::map<std::string, ControlKind>& ControlKinds() {
    static const std::map<std::string, ControlKind> kinds = {
        {"DEFPUSHBUTTON", {"BUTTON", 0x00010001}}, {"PUSHBUTTON", {"BUTTON", 0x00010000}},
        {"LTEXT", {"STATIC", 0x00020000}},         {"CTEXT", {"STATIC", 0x00020001}},
        {"RTEXT", {"STATIC", 0x00020002}},
    };
    return kinds;
}
// WS_CHILD and WS_VISIBLE together: 0x40000000 | 0x10000000.
constexpr uint32_t CHILD_VISIBLE = 0x50000000;
constexpr uint32_t DS_SETFONT = 0x40;

class Parser {
public:
    Parser(const std::string& path, const std::vector<std::string>& dirs) : Path(path), Dirs(dirs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw ScriptError(path + ":0: cannot open the script");
        std::stringstream text;
        text << in.rdbuf();
        Tokens = Tokenize(text.str(), path);
    }

    // Moves the result out, so a Parser is good for one run.
    Script Run() {
        while (Peek().Type != Token::End) Statement();
        return std::move(Out);
    }

private:
    const Token& Peek() const { return Tokens[Pos]; }
    // Stays on the End token instead of stepping past it, which keeps Pos a valid index for Peek.
    const Token& Take() { return Tokens[Pos < Tokens.size() - 1 ? Pos++ : Pos]; }

    // Without a line, the error names the line of the next token. Callers that have already
    // consumed the faulty part pass the line they saved.
    [[noreturn]] void Fail(const std::string& what, int line = -1) const {
        throw ScriptError(Path + ":" + std::to_string(line < 0 ? Peek().Line : line) + ": " + what);
    }

    std::string Describe(const Token& t) const {
        if (t.Type == Token::End) return t.Text;
        return t.Type == Token::String ? "\"" + t.Text + "\"" : "'" + t.Text + "'";
    }

    bool IsWord(const char* word) const {
        return Peek().Type == Token::Word && Peek().Text == word;
    }
    bool IsPunct(const char* p) const { return Peek().Type == Token::Punct && Peek().Text == p; }

    void Expect(const char* what) {
        if (IsWord(what) || IsPunct(what)) {
            Take();
            return;
        }
        Fail(std::string("expected '") + what + "', found " + Describe(Peek()));
    }
    void SkipComma() {
        if (IsPunct(",")) Take();
    }
    void Comma() { Expect(","); }
    void Begin() {
        if (IsPunct("{"))
            Take();
        else
            Expect("BEGIN");
    }
    // Consumes the closing token when it finds one, so it serves as a loop condition and must not
    // be called again for the same block. Either closer ends a block, however it was opened.
    // Running out of tokens is an error, so the loops cannot spin on the End token.
    bool AtEnd() {
        if (IsPunct("}") || IsWord("END")) {
            Take();
            return true;
        }
        if (Peek().Type == Token::End) Fail("missing END");
        return false;
    }

    // Accepts a command id name wherever a number may stand, with an optional minus before either:
    // IDCANCEL gives 2 and IDC_STATIC gives -1.
    int64_t Number() {
        bool negative = IsPunct("-");
        if (negative) Take();
        if (Peek().Type == Token::Word) {
            if (auto id = CommandId(Peek().Text)) {
                Take();
                return negative ? -*id : *id;
            }
        }
        if (Peek().Type != Token::Number) Fail("expected a number, found " + Describe(Peek()));
        int64_t v = Take().Value;
        return negative ? -v : v;
    }
    int Int() { return static_cast<int>(Number()); }

    std::string String() {
        if (Peek().Type != Token::String) Fail("expected a string, found " + Describe(Peek()));
        return Take().Text;
    }

    // Reads terms joined by | and ORs them: WS_POPUP | WS_CAPTION gives 0x80C00000. A word that is
    // no command id must be a known style; anything else goes through Number and is cut to 32
    // bits.
    uint32_t Style() {
        uint32_t value = 0;
        for (;;) {
            if (Peek().Type == Token::Word && !CommandId(Peek().Text)) {
                auto style = StyleValue(Peek().Text);
                // Tests whether the name was found, not its value: SS_LEFT is known and has the
                // value 0.
                if (!style) Fail("unknown style " + Describe(Peek()));
                Take();
                value |= *style;
            } else {
                value |= static_cast<uint32_t>(Number());
            }
            if (!IsPunct("|")) return value;
            Take();
        }
    }

    // A word is kept as a name and not looked up as a command id, so IDOK here is the text key
    // "IDOK".
    Key ReadKey() {
        if (Peek().Type == Token::Number) return Key{"", static_cast<int>(Take().Value)};
        if (Peek().Type == Token::Word) return Key{Take().Text, 0};
        Fail("expected a resource id or name, found " + Describe(Peek()));
    }

    int ReadId(const Key& name, int line, const char* kind) {
        if (!name.Text.empty()) Fail(std::string(kind) + " needs a numeric id", line);
        return name.Id;
    }

    // Tries the script's own directory, then Dirs in order, and takes the first file that opens.
    // The path that worked is recorded in Out.Files for the dependency list.
    std::vector<uint8_t> ReadFile(const std::string& name, int line) {
        std::vector<fs::path> candidates{fs::path(Path).parent_path() / name};
        for (const std::string& dir : Dirs) candidates.push_back(fs::path(dir) / name);
        for (const fs::path& p : candidates) {
            std::ifstream in(p, std::ios::binary);
            if (!in) continue;
            Out.Files.push_back(p.string());
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
        }
        Fail("cannot open '" + name + "'", line);
    }

    void Statement() {
        // Must come before ReadKey, which would take the word as a resource name; a string table
        // has none.
        if (IsWord("STRINGTABLE")) return StringTable();
        int line = Peek().Line;
        Key name = ReadKey();
        if (Peek().Type != Token::Word) Fail("expected a resource type, found " + Describe(Peek()));
        std::string type = Take().Text;
        if (type == "DIALOG") return DialogBody(ReadId(name, line, "a dialog"));
        if (type == "MENU") return MenuBody(ReadId(name, line, "a menu"));
        if (type == "BITMAP") return Add(Key{"", RT_BITMAP}, name, BitmapData(line));
        if (type == "ICON") return Add(Key{"", RT_GROUP_ICON}, name, IconData(line));
        if (type == "RCDATA") return Add(Key{"", RT_RCDATA}, name, DataBody());
        // Any other word is a type of its own, keyed by its text. Its data comes from a file if a
        // string follows, otherwise from an inline block.
        Add(Key{type, 0}, name,
            Peek().Type == Token::String ? ReadFile(String(), line) : DataBody());
    }

    void Add(Key type, Key name, std::vector<uint8_t> data) {
        // Two resources clash only if both type and name match, so a bitmap 1 and an icon 1 can
        // coexist. The statement is fully read by now, hence the line of the last consumed token.
        for (const RawResource& r : Out.Resources)
            if (r.Type.Text == type.Text && r.Type.Id == type.Id && r.Name.Text == name.Text &&
                r.Name.Id == name.Id)
                Fail("resource defined twice", Tokens[Pos > 0 ? Pos - 1 : 0].Line);
        Out.Resources.push_back(RawResource{std::move(type), std::move(name), std::move(data)});
    }

    // A bitmap resource keeps the file without its 14-byte file header.
    std::vector<uint8_t> BitmapData(int line) {
        std::string name = String();
        std::vector<uint8_t> file = ReadFile(name, line);
        // The size test comes first so that the signature bytes exist. 40 bytes is the size of a
        // BITMAPINFOHEADER, so at least that much remains once the file header is cut off.
        if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M')
            Fail("'" + name + "' is not a bitmap file", line);
        return std::vector<uint8_t>(file.begin() + 14, file.end());
    }

    // An icon group keeps the whole icon file.
    std::vector<uint8_t> IconData(int line) {
        std::string name = String();
        std::vector<uint8_t> file = ReadFile(name, line);
        // An icon file starts with a zero word, the type word 1 and the image count, all
        // little-endian; a count of 0 is refused.
        if (file.size() < 6 || file[0] || file[1] || file[2] != 1 || file[3] ||
            (!file[4] && !file[5]))
            Fail("'" + name + "' is not an icon file", line);
        return file;
    }

    // Numbers are 16-bit little-endian words, 32-bit with the L suffix; strings are their bytes.
    std::vector<uint8_t> DataBody() {
        std::vector<uint8_t> bytes;
        Begin();
        while (!AtEnd()) {
            if (Peek().Type == Token::String) {
                std::string s = String();
                bytes.insert(bytes.end(), s.begin(), s.end());
            } else {
                // The suffix has to be looked at before Number consumes the token.
                bool isLong = Peek().Type == Token::Number && Peek().Long;
                uint32_t v = static_cast<uint32_t>(Number());
                // Low byte first: 0x1234 gives 34 12, and 1L gives 01 00 00 00. Without the suffix
                // higher bits are dropped, so 70000 (0x11170) gives 70 11.
                for (int i = 0; i < (isLong ? 4 : 2); ++i) bytes.push_back((v >> (8 * i)) & 0xFF);
            }
            SkipComma();
        }
        return bytes;
    }

    void StringTable() {
        Take();
        Begin();
        while (!AtEnd()) {
            int id = Int();
            SkipComma();
            Out.Strings.emplace_back(id, String());
        }
    }

    void DialogBody(int id) {
        Dialog d;
        d.Id = id;
        // The comma operator runs these strictly left to right, which is the order of the values
        // in the script.
        d.X = Int(), Comma(), d.Y = Int(), Comma(), d.Cx = Int(), Comma(), d.Cy = Int();
        // These clauses may come in any order or be absent; a repeated one replaces the earlier
        // value.
        for (;;) {
            if (IsWord("STYLE"))
                Take(), d.Style = Style();
            else if (IsWord("EXSTYLE"))
                Take(), d.ExStyle = Style();
            else if (IsWord("CAPTION"))
                Take(), d.Caption = String();
            else if (IsWord("FONT"))
                Take(), d.FontSize = Int(), Comma(), d.FontName = String();
            else
                break;
        }
        // Done after the loop because a STYLE clause following FONT assigns d.Style and would wipe
        // the flag.
        if (!d.FontName.empty()) d.Style |= DS_SETFONT;
        Begin();
        while (!AtEnd()) d.Controls.push_back(ControlLine());
        Out.Dialogs.push_back(std::move(d));
    }

    Control ControlLine() {
        if (Peek().Type != Token::Word || !ControlKinds().count(Peek().Text))
            Fail("unknown control " + Describe(Peek()));
        const ControlKind& kind = ControlKinds().at(Take().Text);
        Control c;
        c.ClassName = kind.ClassName;
        c.Text = String();
        Comma(), c.Id = Int(), Comma(), c.X = Int(), Comma(), c.Y = Int();
        Comma(), c.Cx = Int(), Comma(), c.Cy = Int();
        // A PUSHBUTTON starts as 0x50000000 | 0x00010000 = 0x50010000. Styles at the end of the
        // line are ORed in, so they can add bits but not remove any.
        c.Style = CHILD_VISIBLE | kind.Style;
        if (IsPunct(",")) Take(), c.Style |= Style();
        return c;
    }

    // The top level holds only popups, and a popup holds only MENUITEM lines, so menus do not nest
    // further.
    void MenuBody(int id) {
        Menu m;
        m.Id = id;
        Begin();
        while (!AtEnd()) {
            Expect("POPUP");
            Popup p;
            p.Text = String();
            Begin();
            while (!AtEnd()) p.Items.push_back(MenuLine());
            m.Popups.push_back(std::move(p));
        }
        Out.Menus.push_back(std::move(m));
    }

    MenuItem MenuLine() {
        Expect("MENUITEM");
        if (IsWord("SEPARATOR")) {
            Take();
            return MenuItem{0, ""};
        }
        MenuItem item;
        item.Text = String();
        Comma();
        item.Id = Int();
        // MenuItem marks a separator by id 0, so a real item with that id could not be told apart
        // from one.
        if (item.Id == 0) Fail("menu item id 0 is kept for separators");
        return item;
    }

    std::string Path;
    std::vector<std::string> Dirs;
    // Not changed after the constructor, so references from Peek and Take stay valid while
    // parsing.
    std::vector<Token> Tokens;
    size_t Pos = 0;
    Script Out;
};

}  // namespace

Script ReadScript(const std::string& path, const std::vector<std::string>& searchDirs) {
    return Parser(path, searchDirs).Run();
}

}  // namespace rc
