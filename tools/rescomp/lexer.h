#pragma once
// Tokens of a resource script.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// A script error, already carrying "file:line: ".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    enum Kind { Number, String, Word, Punct, End } Type;
    std::string Text;   // word, punctuation or the unescaped string
    int64_t Value = 0;  // numbers
    bool Long = false;  // a number with the L suffix
    int Line = 0;
};

std::vector<Token> Tokenize(const std::string& source, const std::string& fileName);

}  // namespace rc
