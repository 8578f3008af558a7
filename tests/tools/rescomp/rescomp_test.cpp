// The resource compiler's reading of scripts: what it accepts and how it
// reports what it does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"
#include "tools/rescomp/lexer.h"
#include "tools/rescomp/script.h"

namespace {

namespace fs = std::filesystem;

// Feeds short scripts to rc::ReadScript from a temporary folder and checks the resources returned
// or the error thrown. SetUp puts two picture files in place before each test, Read stores the
// text as test.rc and parses it, and ErrorOf turns the outcome into a string to compare. A later
// Read in the same test overwrites test.rc but leaves the other files as they were.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Dir / "art");
        Write("art/a.png", "not checked: any bytes");
        // 62 bytes in all, beginning with the BM mark of a bitmap file.
        Write("art/b.bmp", std::string("BM") + std::string(60, '\0'));
    }

    // Any folder in name must already exist, since opening a stream does not create it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(Dir / name, std::ios::binary) << text;
    }
    rc::Script Read(const std::string& text, std::vector<std::string> dirs = {}) {
        Write("test.rc", text);
        return rc::ReadScript((Dir / "test.rc").string(), dirs);
    }
    std::string ErrorOf(const std::string& text) {
        try {
            Read(text);
        } catch (const rc::ScriptError& e) {
            std::string message = e.what();
            std::string prefix = (Dir / "test.rc").string() + ":";
            // Cuts the path off so that the text starts at the line number: "<folder>/test.rc:2:
            // cannot open" becomes "2: cannot open". A message without that prefix is returned
            // whole.
            return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
        }
        // Differs from each expected error, so a script that wrongly parses fails its case.
        return "accepted";
    }

    // Must stay above Dir, which is initialised from it; members are initialised in order of
    // declaration.
    TempFolder Temp{"zolt-rc"};
    const fs::path Dir = Temp.Path;
};

TEST_F(ScriptFixture, MalformedScriptsAndMissingFilesAreReportedWithTheirLine) {
    struct Case {
        const char* Script;
        const char* Error;
    } cases[] = {
        {"130 PNG \"art/a.png\"\n131 PNG \"art/none.png\"\n", "2: cannot open 'art/none.png'"},
        {"\n\n5 BITMAP \"art/a.png\"", "3: 'art/a.png' is not a bitmap file"},
        {"1 PNG \"art/a.png", "1: unterminated string"},
        {"7 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONISH \"x\", 1, 0, 0, 1, 1\nEND",
         "3: unknown control 'BUTTONISH'"},
        {"7 DIALOG 0, 0, 10 BEGIN", "1: expected ',', found 'BEGIN'"},
        {"7 DIALOG 0, 0, 10, 10\n", "2: expected 'BEGIN', found end of file"},
        {"7 DIALOG 0, 0, 10, 10\nSTYLE WS_FANCY\nBEGIN\nEND", "2: unknown style 'WS_FANCY'"},
        {"9 MENU\nBEGIN\n POPUP \"M\"\n BEGIN\n  MENUITEM \"a\", 1\n", "6: missing END"},
        {"NAMED DIALOG 0, 0, 1, 1\nBEGIN\nEND", "1: a dialog needs a numeric id"},
        {"1 RCDATA { 1 }\n1 RCDATA { 2 }", "2: resource defined twice"},
        {"1 RCDATA { 0x }", "1: hexadecimal number without digits"},
        {"/* open\n\n", "1: unterminated comment"},
        {"STRINGTABLE BEGIN 5 \"a\\q\" END", "1: unknown escape \\q"},
        {"1 RCDATA { 12ab }", "1: malformed number 12a"},
        {"@", "1: unexpected character '@'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Script), c.Error) << c.Script;
}

TEST_F(ScriptFixture, FilesAreFoundBesideTheScriptThenInTheSearchFolders) {
    fs::create_directories(Dir / "fonts");
    Write("fonts/face.ttf", "face");
    // face.ttf lies only in fonts, so F needs the search folder, while art/a.png is found beside
    // the script.
    rc::Script s =
        Read("F FONT \"face.ttf\"\n// a comment\nP PNG \"art/a.png\"", {(Dir / "fonts").string()});
    ASSERT_EQ(s.Resources.size(), 2u);
    EXPECT_EQ(std::string(s.Resources[0].Data.begin(), s.Resources[0].Data.end()), "face");
    EXPECT_EQ(s.Resources[0].Type.Text, "FONT");
    EXPECT_EQ(s.Resources[0].Name.Text, "F");
    EXPECT_EQ(s.Files.size(), 2u);
    // A bitmap keeps its record without the 14-byte file header.
    rc::Script b = Read("514 BITMAP \"art/b.bmp\"");
    // A bitmap gets the standard numeric type, RT_BITMAP, where FONT above stays text.
    EXPECT_EQ(b.Resources[0].Type.Id, 2);
    EXPECT_EQ(b.Resources[0].Data.size(), 62u - 14u);
}

TEST_F(ScriptFixture, DataBlocksAreLittleEndianWordsLongWordsAndStringBytes) {
    rc::Script s = Read("1518 RCDATA\nBEGIN\n 1518, 1, 0xFFFE, -1, 70000L \"ok\"\nEND");
    // 1518 is 0x05EE, stored as EE 05, and -1 becomes FF FF. The L makes 70000, 0x00011170, four
    // bytes: 70 11 01 00. The string adds its two letters and no closing zero.
    std::vector<uint8_t> expected = {0xEE, 0x05, 0x01, 0x00, 0xFE, 0xFF, 0xFF,
                                     0xFF, 0x70, 0x11, 0x01, 0x00, 'o',  'k'};
    EXPECT_EQ(s.Resources[0].Data, expected);
}

}  // namespace
