// What the page asks of the program besides play (the browser build only):
// a pack checked before it is played, kept as the file --levels reads, and
// the generated pack's text. The page writes its bytes into the buffer and
// reads each answer as text up to its NUL.

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/generated_pack.h"
#include "app/level_pack.h"

namespace {

constexpr const char* PAGE_PACK_FOLDER = "/packs";
constexpr const char* PAGE_PACK_PATH = "/packs/page.txt";

std::string Buffer, Answer;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* zolt_page_buffer(int size) {
    Buffer.assign(static_cast<size_t>(size), '\0');
    return Buffer.data();
}

// The buffer holds the pack's name (its first nameLength bytes), then its
// text; the answer is PackCheckText's.
EMSCRIPTEN_KEEPALIVE const char* zolt_check_pack(int nameLength) {
    size_t split = static_cast<size_t>(nameLength);
    return (Answer = PackCheckText(Buffer.substr(split), Buffer.substr(0, split))).c_str();
}

// The buffer as the file the page's --levels names; its path, or "" when it
// cannot be written.
EMSCRIPTEN_KEEPALIVE const char* zolt_keep_pack() {
    mkdir(PAGE_PACK_FOLDER, 0700);  // there already, after a first pack
    std::FILE* file = std::fopen(PAGE_PACK_PATH, "wb");
    if (file == nullptr) return "";
    bool whole = std::fwrite(Buffer.data(), 1, Buffer.size(), file) == Buffer.size();
    return std::fclose(file) == 0 && whole ? PAGE_PACK_PATH : "";
}

EMSCRIPTEN_KEEPALIVE const char* zolt_pack_text() { return (Answer = GeneratedPackText()).c_str(); }
}
