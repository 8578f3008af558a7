// Splits a resource script into numbers, strings, words and punctuation.

#include "tools/rescomp/lexer.h"

#include <cctype>

namespace rc {
namespace {

// Turns script text into a flat token list closed by an End token. Run alternates SkipBlank and
// Next, and Next picks a reader from the first character. They share the cursor Pos and the
// counter Line, so whatever steps over a newline must count it, or later errors name the wrong
// line. The first fault throws ScriptError and no partial list comes back. Src and File are
// references, so both strings must outlive the object.
class Lexer {
public:
    Lexer(const std::string& source, const std::string& file) : Src(source), File(file) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        for (;;) {
            SkipBlank();
            if (Pos >= Src.size()) break;
            tokens.push_back(Next());
        }
        // The parser peeks without bounds checks and relies on this last token; its text is what
        // error messages print for the end of the script.
        tokens.push_back(Token{Token::End, "end of file", 0, false, Line});
        return tokens;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw ScriptError(File + ":" + std::to_string(Line) + ": " + what);
    }

    // Past the end this gives a zero character, which is neither digit nor letter, so the number
    // and word loops stop there without a bounds test of their own.
    char Peek(size_t ahead = 0) const { return Pos + ahead < Src.size() ? Src[Pos + ahead] : '\0'; }

    void SkipBlank() {
        while (Pos < Src.size()) {
            char c = Src[Pos];
            // A // comment stops in front of its newline, so that newline is counted here too.
            if (c == '\n') {
                ++Line;
                ++Pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++Pos;
            } else if (c == '/' && Peek(1) == '/') {
                while (Pos < Src.size() && Src[Pos] != '\n') ++Pos;
            } else if (c == '/' && Peek(1) == '*') {
                SkipBlockComment();
            } else {
                break;
            }
        }
    }

    void SkipBlockComment() {
        int start = Line;
        Pos += 2;
        while (Pos < Src.size() && !(Src[Pos] == '*' && Peek(1) == '/')) {
            if (Src[Pos] == '\n') ++Line;
            ++Pos;
        }
        if (Pos >= Src.size()) {
            // Line has run on to the end of the file by now; the error should name the line where
            // the comment opens.
            Line = start;
            Fail("unterminated comment");
        }
        Pos += 2;
    }

    Token Next() {
        char c = Src[Pos];
        if (c == '"') return ReadString();
        if (std::isdigit(static_cast<unsigned char>(c))) return ReadNumber();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return ReadWord();
        // The minus sign is a token of its own, so number tokens are never negative; the parser
        // applies the sign.
        if (std::string(",|{}-").find(c) != std::string::npos) {
            ++Pos;
            return Token{Token::Punct, std::string(1, c), 0, false, Line};
        }
        Fail(std::string("unexpected character '") + c + "'");
    }

    Token ReadNumber() {
        size_t start = Pos;
        int base = 10;
        if (Src[Pos] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
            base = 16;
            Pos += 2;
        }
        while (std::isxdigit(static_cast<unsigned char>(Peek())) &&
               (base == 16 || std::isdigit(static_cast<unsigned char>(Peek()))))
            ++Pos;
        std::string digits = Src.substr(start, Pos - start);
        // The 0x prefix is part of digits, so a length of 2 means nothing followed it. A leading 0
        // alone does not mean octal: 010 is ten.
        if (base == 16 && digits.size() == 2) Fail("hexadecimal number without digits");
        Token t{Token::Number, digits, 0, false, Line};
        if (digits.size() > 18) Fail("number too large: " + digits);
        t.Value = std::stoll(digits, nullptr, base);
        if (Peek() == 'L' || Peek() == 'l') {
            t.Long = true;
            ++Pos;
        }
        // Without this, 12ab would split into the number 12 and the word ab.
        if (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_')
            Fail("malformed number " + digits + Peek());
        return t;
    }

    Token ReadWord() {
        size_t start = Pos;
        while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') ++Pos;
        return Token{Token::Word, Src.substr(start, Pos - start), 0, false, Line};
    }

    Token ReadString() {
        Token t{Token::String, "", 0, false, Line};
        ++Pos;
        for (;;) {
            if (Pos >= Src.size() || Src[Pos] == '\n') Fail("unterminated string");
            char c = Src[Pos++];
            // A doubled quote stands for one quote, so "a""b" reads as a"b. This must be tested
            // before the closing quote, which starts the same way.
            if (c == '"' && Peek() == '"') {
                t.Text += '"';
                ++Pos;
            } else if (c == '"') {
                return t;
            } else if (c == '\\') {
                t.Text += Escape();
            } else {
                t.Text += c;
            }
        }
    }

    char Escape() {
        char c = Peek();
        ++Pos;
        switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case '\\': return '\\';
        case '"': return '"';
        case 'x': {
            int value = 0, digits = 0;
            // At most two digits are taken, so \x41B is the byte 4 * 16 + 1 = 65 followed by a
            // plain B.
            while (digits < 2 && std::isxdigit(static_cast<unsigned char>(Peek()))) {
                value = value * 16 + std::stoi(std::string(1, Src[Pos++]), nullptr, 16);
                ++digits;
            }
            if (!digits) Fail("\\x without hexadecimal digits");
            return static_cast<char>(value);
        }
        default: Fail(std::string("unknown escape \\") + c);
        }
    }

    const std::string& Src;
    const std::string& File;
    size_t Pos = 0;
    int Line = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& source, const std::string& fileName) {
    return Lexer(source, fileName).Run();
}

}  // namespace rc
