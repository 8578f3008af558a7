// Resource packs end to end: written by the resource compiler, read by the
// program's lookups.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/resources.h"
#include "tests/support/temp_folder.h"
#include "tools/rescomp/lexer.h"
#include "tools/rescomp/pack.h"
#include "tools/rescomp/script.h"

namespace {

// Compiles a script of three raw resources into a pack, registers it, and fetches each one back by
// name and type; a second test checks which scripts the packer refuses. Registration has to come
// before Found, which makes the Win32 calls in their order, find, load, lock and size, and returns
// an empty string when no data comes back.
std::string Found(const char* name, const char* type) {
    HRSRC found = FindResource(nullptr, name, type);
    const char* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

TEST(Packs, WrittenByTheCompilerAndReadByTheLookups) {
    TempFolder dir{"zolt-pack"};
    // The explicit length, 31, keeps the zero byte and what follows it; without it the string
    // would end after 14 bytes.
    const std::string picture("\x89PNG any bytes\0kept as they are", 31);
    const std::string record(48, 'r');
    std::ofstream(dir / "title.png", std::ios::binary) << picture;
    std::ofstream(dir / "face.ttf", std::ios::binary) << "a face";
    // 2 + 12 bytes make the 14-byte file header, which the lookup must not return.
    std::ofstream(dir / "frame.bmp", std::ios::binary) << "BM" << std::string(12, '\0') << record;
    std::ofstream(dir / "pack.rc") << "507 png \"title.png\"\nSANS FONT \"face.ttf\"\n"
                                      "514 BITMAP \"frame.bmp\"\n";
    std::vector<uint8_t> pack = rc::PackBytes(rc::ReadScript(dir / "pack.rc", {}), "pack.rc");

    ASSERT_TRUE(RegisterResourcePack(pack.data(), pack.size()));
    pack.assign(pack.size(), 0);  // the lookups keep their own copy
    // Written as png in the script and asked for as PNG: types match whatever their case, and so
    // does the name sans below.
    EXPECT_EQ(Found(MAKEINTRESOURCE(507), "PNG"), picture);
    EXPECT_EQ(Found("sans", "font"), "a face");
    EXPECT_EQ(Found(MAKEINTRESOURCE(514), RT_BITMAP), record) << "a bitmap without its file header";
}

TEST(Packs, ThePackerRefusesWhatAPackCannotHold) {
    rc::Script dialog;
    dialog.Dialogs.push_back(rc::Dialog{});
    rc::Script strings;
    strings.Strings.push_back({40, "Forty"});
    rc::Script menu;
    menu.Menus.push_back(rc::Menu{});
    for (const rc::Script& script : {dialog, strings, menu}) {
        try {
            rc::PackBytes(script, "x.rc");
            // Reached only if PackBytes did not throw.
            ADD_FAILURE() << "packed";
        } catch (const rc::ScriptError& e) {
            EXPECT_STREQ(e.what(),
                         "x.rc: a pack holds raw resources only, not strings, dialogs or menus");
        }
    }
}

}  // namespace
