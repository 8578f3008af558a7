/*
 * Turns script text into ScriptCommand values, one line at a time. ScriptReader::Next takes a line
 * and passes it to ParseLine, which splits it into words, finds the first in SYNTAX, checks how
 * many follow and lets ParseArguments fill the command. What is wrong comes back as text, empty
 * for nothing, and Next puts the line number before it. CheckScript sends a whole source through
 * the same reader ahead of the run, so the check and the run judge a line by the same rules.
 */
#include "platform/host/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/text_file.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"
#include "platform/winuser.h"

namespace {

// The whole text must be the number: "12x" stops short of the end and fails, as do an empty word,
// a leading "+" and a value too big for the type. *out may already be overwritten when the range
// test fails.
template <typename Number>
bool ParseNumber(const std::string& text, Number low, Number high, Number* out) {
    auto [next, status] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return status == std::errc() && next == text.data() + text.size() && *out >= low &&
           *out <= high;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Case is ignored in the name, and "shift+" only picks the case of a letter's Char: "a" gives Key
// 'A' with Char 'a', "shift+a" gives Key 'A' with Char 'A'. Before a named key it changes nothing.
bool ParseKey(const std::string& name, ScriptCommand* command) {
    std::string key = Upper(name);
    bool shift = key.rfind("SHIFT+", 0) == 0;
    if (shift) key = key.substr(6);
    static const struct {
        const char* Name;
        UINT Key;
    } NAMED[] = {{"SPACE", VK_SPACE}, {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},  {"UP", VK_UP},
                 {"DOWN", VK_DOWN},   {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}};
    for (const auto& named : NAMED)
        if (key == named.Name) {
            command->Key = named.Key;
            return true;
        }
    if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z') return false;
    command->Key = static_cast<UINT>(key[0]);
    command->Char = shift ? key[0] : static_cast<char>(std::tolower(key[0]));
    return true;
}

struct Syntax {
    const char* Name;
    ScriptOp Op;
    int Arguments;
    int Optional = 0;  // further arguments that may follow
};
constexpr Syntax SYNTAX[] = {
    {"down", ScriptOp::Down, 2},     {"move", ScriptOp::Move, 2},
    {"up", ScriptOp::Up, 2},         {"tap", ScriptOp::Tap, 2},
    {"key", ScriptOp::Key, 1},       {"menu", ScriptOp::Menu, 1},
    {"answer", ScriptOp::Answer, 1}, {"size", ScriptOp::Size, 2},
    {"rotate", ScriptOp::Rotate, 0}, {"dump", ScriptOp::Dump, 0},
    {"shot", ScriptOp::Shot, 1, 1},  {"close", ScriptOp::Close, 0},
};

// Fills *command from its words; returns what is wrong, empty when nothing.
std::string ParseArguments(const std::vector<std::string>& words, ScriptCommand* command) {
    // ParseLine has already checked the word count against SYNTAX, so words[1] and words[2] exist
    // where a command requires them; only an optional word is tested for here.
    switch (command->Op) {
    case ScriptOp::Down:
    case ScriptOp::Move:
    case ScriptOp::Up:
    case ScriptOp::Tap:
        if (!ParseNumber(words[1], -32768, 32767, &command->X) ||
            !ParseNumber(words[2], -32768, 32767, &command->Y))
            return "bad coordinates '" + words[1] + " " + words[2] + "'";
        return "";
    case ScriptOp::Size: {
        // Each window has a surface of its size: keep it near the screen's.
        int most = SCRIPT_SIZE_FACTOR * std::max(ScreenWidth(), ScreenHeight());
        if (!ParseNumber(words[1], 1, most, &command->X) ||
            !ParseNumber(words[2], 1, most, &command->Y))
            return "bad size '" + words[1] + " " + words[2] + "' (1 to " + std::to_string(most) +
                   " each)";
        return "";
    }
    case ScriptOp::Key: return ParseKey(words[1], command) ? "" : "unknown key '" + words[1] + "'";
    case ScriptOp::Menu:
        // The id travels in the low 16 bits of WM_COMMAND's wParam, so a larger one would be cut.
        return ParseNumber(words[1], 0, 65535, &command->X) ? "" : "bad menu id '" + words[1] + "'";
    case ScriptOp::Answer: {
        std::string answer = words[1];
        command->Answer = answer == "ok"    ? IDOK
                          : answer == "yes" ? IDYES
                          : answer == "no"  ? IDNO
                                            : 0;
        return command->Answer != 0 ? "" : "bad answer '" + answer + "' (ok, yes or no)";
    }
    case ScriptOp::Shot:
        command->File = words[1];
        // A negative count is refused because HeadlessHost::Shot takes a negative Frame to mean at
        // once.
        if (words.size() > 2 && !ParseNumber(words[2], 0LL, (1LL << 62), &command->Frame))
            return "bad frame count '" + words[2] + "'";
        return "";
    default: return "";
    }
}

// The words of a line, between the blanks a stream reads words between.
std::vector<std::string> Words(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\v\f";
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(BLANKS); at != std::string_view::npos;) {
        // The last word has no blank after it; min turns npos into the line's end.
        size_t end = std::min(line.find_first_of(BLANKS, at), line.size());
        words.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

// Reads one line of length bytes into *command; false when it holds none (it
// is blank or a comment) or when it is wrong, which *problem then says.
bool ParseLine(std::string_view line, size_t length, ScriptCommand* command, std::string* problem) {
    if (length > SCRIPT_LINE_LIMIT) {
        *problem = "longer than " + DescribeSize(SCRIPT_LINE_LIMIT);
        return false;
    }
    std::vector<std::string> parts = Words(line);
    // *problem stays empty here, which tells Next to go on to the following line. A '#' counts
    // only at the start of the first word; later it is an ordinary argument.
    if (parts.empty() || parts[0][0] == '#') return false;
    const Syntax* syntax = nullptr;
    for (const Syntax& s : SYNTAX)
        if (parts[0] == s.Name) syntax = &s;
    if (syntax == nullptr) {
        *problem = "unknown command '" + parts[0] + "'";
        return false;
    }
    command->Op = syntax->Op;
    // The command's name is not counted: "shot a.png 30" gives 2, within shot's 1 to 2.
    int given = static_cast<int>(parts.size()) - 1;
    if (given < syntax->Arguments || given > syntax->Arguments + syntax->Optional)
        *problem =
            "'" + parts[0] + "' takes " + std::to_string(syntax->Arguments) +
            (syntax->Optional > 0 ? " or " + std::to_string(syntax->Arguments + syntax->Optional)
                                  : "") +
            " argument" + (syntax->Arguments + syntax->Optional == 1 ? "" : "s");
    else
        *problem = ParseArguments(parts, command);
    return problem->empty();
}

}  // namespace

ScriptReader::ScriptReader(TextLines::Source source)
    : m_Lines(std::move(source), SCRIPT_LINE_LIMIT + 1) {}

// False with *error untouched means the end, so callers pass in an empty string. A failed read is
// not reported here; the host asks its TextReplay for that.
bool ScriptReader::Next(ScriptCommand* command, std::string* error) {
    for (std::string_view line; m_Lines.Next(&line);) {
        *command = ScriptCommand{};
        command->Line = static_cast<int>(m_Lines.Number());  // within int: the script is bounded
        std::string problem;
        if (ParseLine(line, m_Lines.Length(), command, &problem)) return true;
        if (!problem.empty()) {
            *error = Printable("script line " + std::to_string(m_Lines.Number()) + ": " + problem);
            return false;
        }
    }
    return false;
}

void ScriptReader::SkipRest() {
    for (std::string_view line; m_Lines.Next(&line);) {}
}

std::string CheckScript(TextLines::Source source) {
    ScriptReader reader(std::move(source));
    ScriptCommand command;
    std::string fault;
    while (reader.Next(&command, &fault)) {}
    // The loop stops at the first fault, but the source is still read to its end, so a read
    // problem further on also shows, and HeadlessHost::Open reports that in preference to the
    // fault.
    reader.SkipRest();
    return fault;
}
