// Resource packs end to end: written by the resource compiler, read by the
// program's lookups; a PNG picture in a pack is the same picture, stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/resources.h"
#include "tests/support/temp_folder.h"
#include "tools/rescomp/lexer.h"
#include "tools/rescomp/pack.h"
#include "tools/rescomp/script.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pixels as RGBA, or empty when they cannot be decoded.
std::vector<uint8_t> Pixels(const uint8_t* png, size_t size) {
    int w = 0, h = 0, n = 0;
    stbi_uc* rgba = stbi_load_from_memory(png, static_cast<int>(size), &w, &h, &n, 4);
    if (rgba == nullptr) return {};
    std::vector<uint8_t> out(rgba, rgba + static_cast<size_t>(w) * h * 4);
    stbi_image_free(rgba);
    return out;
}

std::string Found(const char* name, const char* type) {
    HRSRC found = FindResource(nullptr, name, type);
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

TEST(Packs, WrittenByTheCompilerAndReadByTheLookupsAPngStoredAsTheSamePicture) {
    TempFolder dir{"zolt-pack"};
    // The low-resolution title: more pixel data than one stored block holds.
    fs::copy_file(fs::path(ZOLT_ART_DIR) / "lo/title.png", dir / "title.png");
    std::ofstream(dir / "face.ttf", std::ios::binary) << "a face";
    std::ofstream(dir / "pack.rc") << "507 png \"title.png\"\nSANS FONT \"face.ttf\"\n";
    rc::Script script = rc::ReadScript(dir / "pack.rc", {});
    std::vector<uint8_t> pack = rc::PackBytes(script, "pack.rc");
    std::vector<uint8_t> title = FileBytes(dir / "title.png");

    ASSERT_TRUE(RegisterResourcePack(pack.data(), pack.size()));
    pack.assign(pack.size(), 0);  // the lookups keep their own copy
    std::string stored = Found(MAKEINTRESOURCE(507), "PNG");
    ASSERT_GT(stored.size(), 240u * 280 * 3) << "stored, not deflated";
    const auto* bytes = reinterpret_cast<const uint8_t*>(stored.data());
    EXPECT_EQ(Pixels(bytes, stored.size()), Pixels(title.data(), title.size()));
    EXPECT_FALSE(Pixels(title.data(), title.size()).empty());
    EXPECT_EQ(Found("sans", "font"), "a face");
}

TEST(Packs, ThePackerRefusesWhatAPackCannotHold) {
    struct Case {
        rc::Script Script;
        const char* Error;
    };
    rc::Script dialog;
    dialog.Dialogs.push_back(rc::Dialog{});
    rc::Script strings;
    strings.Strings.push_back({40, "Forty"});
    rc::Script notPng;
    notPng.Resources.push_back({{"PNG", 0}, {"", 130}, {'n', 'o'}});
    rc::Script cutPng;
    cutPng.Resources.push_back(
        {{"PNG", 0}, {"TITLE", 0}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}});
    const Case cases[] = {
        {dialog, "x.rc: a pack holds raw resources only, not strings, dialogs or menus"},
        {strings, "x.rc: a pack holds raw resources only, not strings, dialogs or menus"},
        {notPng, "x.rc: PNG 130: not a PNG file"},
        {cutPng, "x.rc: PNG TITLE: a PNG chunk is cut short"},
    };
    for (const Case& c : cases) {
        try {
            rc::PackBytes(c.Script, "x.rc");
            ADD_FAILURE() << "packed: " << c.Error;
        } catch (const rc::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.Error);
        }
    }
}

}  // namespace
