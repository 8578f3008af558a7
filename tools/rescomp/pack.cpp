// The resource compiler's pack output.

#include "tools/rescomp/pack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/rescomp/lexer.h"

// Its own copy of the decoder, kept to this file.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace rc {
namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t STORED_BLOCK_MAX = 65535;

void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutBig32(std::vector<uint8_t>* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data) {
    PutBig32(out, static_cast<uint32_t>(data.size()));
    size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    PutBig32(out, Crc32(out->data() + start, out->size() - start));
}

// A zlib stream of stored blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    do {
        size_t n = std::min(raw.size() - at, STORED_BLOCK_MAX);
        out.push_back(at + n == raw.size() ? 1 : 0);
        Put16(&out, static_cast<uint32_t>(n));
        Put16(&out, static_cast<uint32_t>(~n & 0xffff));
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    PutBig32(&out, Adler32(raw));
    return out;
}

std::vector<uint8_t> Inflated(const std::vector<uint8_t>& zlib, const std::string& what) {
    int size = 0;
    char* raw = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(zlib.data()),
                                        static_cast<int>(zlib.size()), &size);
    if (raw == nullptr) throw ScriptError(what + ": its image data cannot be inflated");
    std::vector<uint8_t> out(raw, raw + size);
    std::free(raw);
    return out;
}

// Named types compare without regard to case, as the program's lookups do.
bool IsPng(const Key& type) {
    return type.Text.size() == 3 &&
           std::equal(type.Text.begin(), type.Text.end(), "PNG", [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

std::string NameOf(const Key& key) { return key.Text.empty() ? std::to_string(key.Id) : key.Text; }

void PutKey(std::vector<uint8_t>* out, const Key& key) {
    Put16(out, key.Text.empty() ? static_cast<uint32_t>(key.Id) : 0);
    if (key.Text.empty()) return;
    out->insert(out->end(), key.Text.begin(), key.Text.end());
    out->push_back(0);
}

}  // namespace

std::vector<uint8_t> StoredPng(const std::vector<uint8_t>& png, const std::string& what) {
    if (png.size() < 8 || std::memcmp(png.data(), PNG_SIGNATURE, 8) != 0)
        throw ScriptError(what + ": not a PNG file");
    std::vector<uint8_t> out(png.begin(), png.begin() + 8), idat;
    for (size_t at = 8; at < png.size();) {
        if (png.size() - at < 12) throw ScriptError(what + ": a PNG chunk is cut short");
        uint32_t length = Big32(&png[at]);
        if (length > png.size() - at - 12) throw ScriptError(what + ": a PNG chunk is cut short");
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        std::vector<uint8_t> data(png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
        // The image data, in however many chunks, becomes one chunk before the end.
        if (type == "IDAT") {
            idat.insert(idat.end(), data.begin(), data.end());
            continue;
        }
        if (type == "IEND") PutChunk(&out, "IDAT", StoredZlib(Inflated(idat, what)));
        PutChunk(&out, type.c_str(), data);
        if (type == "IEND") return out;
    }
    throw ScriptError(what + ": a PNG file without its end");
}

std::vector<uint8_t> PackBytes(const Script& script, const std::string& scriptName) {
    if (!script.Strings.empty() || !script.Dialogs.empty() || !script.Menus.empty())
        throw ScriptError(scriptName + ": a pack holds raw resources only, not strings, " +
                          "dialogs or menus");
    std::vector<uint8_t> out = {'Z', 'R', 'P', 'K'};
    Put32(&out, static_cast<uint32_t>(script.Resources.size()));
    for (const RawResource& r : script.Resources) {
        PutKey(&out, r.Type);
        PutKey(&out, r.Name);
        std::vector<uint8_t> data =
            IsPng(r.Type) ? StoredPng(r.Data, scriptName + ": PNG " + NameOf(r.Name)) : r.Data;
        Put32(&out, static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

}  // namespace rc
