/*
 * Exercises the registry functions against the text file that stands behind them, checking both
 * their result codes and the exact text they write. Keys are opened or created by path, values are
 * set and queried through the handle, and the fixture's helpers write or read the file directly to
 * see or change what lies underneath. Handles are counted, so a key left open is noticed. Further
 * tests cover stores that do not parse, the hook called on writes, and how the store's path is
 * chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/engine/registry_fixture.h"

namespace {

constexpr const char* KEY = "Software\\Quarndle\\Zolt";

struct TypedValue {
    const char* Name;
    DWORD Type;
    std::vector<BYTE> Data;
};

// The closing zero byte is part of a string value's data; a string without it is stored in another
// notation.
std::vector<BYTE> Text(const std::string& text) {
    std::vector<BYTE> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The order matters, because values appear in the file in the order they were first set. Count
// shows the byte order: 78 56 34 12 is written as dword:12345678. A string with a line break or
// without its closing zero, and a dword of 2 bytes, fall back to hex with the type number in
// brackets, which keeps their bytes exact.
const std::vector<TypedValue> EVERY_KIND = {
    {"Save", REG_BINARY, {5, 0, 0, 0}},
    {"Count", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
    {"Name", REG_SZ, Text("say \"hi\" \\ ok")},
    {"", REG_SZ, Text("default")},
    {"Odd", 7, {1, 0, 0xAB}},
    {"Empty", REG_BINARY, {}},
    // Forms the quoted and dword notations cannot give back exactly.
    {"Lines", REG_SZ, Text("a\nb")},
    {"Unterminated", REG_SZ, {'h', 'i'}},
    {"Short", REG_DWORD, {1, 2}},
};

TEST_F(RegistryTest, WritesTheExportFormatAndReadsEveryValueBack) {
    HKEY key = CreateKey(KEY);
    for (const TypedValue& value : EVERY_KIND)
        ASSERT_EQ(SetValue(key, value.Name, value.Type, value.Data), ERROR_SUCCESS) << value.Name;
    HKEY sub = CreateKey("Software\\Quarndle\\Zolt\\Sub");
    ASSERT_EQ(SetValue(sub, "Save", REG_BINARY, {1}), ERROR_SUCCESS);
    RegCloseKey(sub);
    RegCloseKey(key);

    EXPECT_EQ(ReadStoreText(),
              "REGEDIT4\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"
              "\"Save\"=hex:05,00,00,00\n"
              "\"Count\"=dword:12345678\n"
              "\"Name\"=\"say \\\"hi\\\" \\\\ ok\"\n"
              "@=\"default\"\n"
              "\"Odd\"=hex(7):01,00,ab\n"
              "\"Empty\"=hex:\n"
              "\"Lines\"=hex(1):61,0a,62,00\n"
              "\"Unterminated\"=hex(1):68,69\n"
              "\"Short\"=hex(4):01,02\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt\\Sub]\n"
              "\"Save\"=hex:01\n"
              "\n");
    // Reads back by name after both keys are closed, so the type and data must come from the
    // file's text, whichever notation was used.
    for (const TypedValue& value : EVERY_KIND) {
        Read read = ReadValue(KEY, value.Name);
        EXPECT_EQ(read.Result, ERROR_SUCCESS) << value.Name;
        EXPECT_EQ(read.Type, value.Type) << value.Name;
        EXPECT_EQ(read.Data, value.Data) << value.Name;
    }
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

// Accepts more than the writer produces: CRLF line ends, a comment line, spaces around the equals
// sign and after commas, hex digits in either case, and a value carried on to the next line by a
// backslash. The dword 0000FFfe is 65534, giving the bytes FE FF 00 00.
TEST_F(RegistryTest, ReadsAStoreAPersonEdited) {
    WriteStoreText(
        "REGEDIT4\r\n\r\n; the game's progress\r\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\r\n"
        "\"Save\" = hex:0A, 00,\\\r\n  00,00\r\n\"Count\"=dword:0000FFfe\r\n");
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{10, 0, 0, 0}));
    EXPECT_EQ(ReadValue(KEY, "Count").Data, (std::vector<BYTE>{0xFE, 0xFF, 0, 0}));
}

TEST_F(RegistryTest, HandleReadsTheFileAtQueryTime) {
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    // Changes the file while the key is open. The handle must not keep a copy of the values: the
    // query has to return the new 2 and not the 1 set through the same handle. This is what lets
    // running copies of the game see each other's saves.
    WriteStoreText(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=hex:02,00,00,00\n");
    BYTE data[4] = {};
    DWORD size = 4;
    EXPECT_EQ(RegQueryValueEx(key, "Save", nullptr, nullptr, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(data[0], 2);
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueryReportsSizeTypeAndMissingValues) {
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8}), ERROR_SUCCESS);

    BYTE small[4] = {9, 9, 9, 9};
    DWORD size = sizeof small;
    DWORD type = REG_NONE;
    // Eight bytes do not fit in four. The call reports the size needed and the type, and leaves
    // the buffer alone, so a caller never gets half a value.
    EXPECT_EQ(RegQueryValueEx(key, "Save", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(small[0], 9);

    // With no buffer the call succeeds and just reports the size, so a caller can ask first and
    // allocate afterwards.
    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Save", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, small, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysOpenOnlyWhenPresent) {
    HKEY key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, KEY, 0, 0, &key), ERROR_FILE_NOT_FOUND);
    // Looking for a key must not create the file; creating one does.
    EXPECT_FALSE(std::filesystem::exists(Store));

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(OpenRegistryKeyCount(), 1);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A handle closed twice is refused the second time and does not bring the count below zero.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(OpenRegistryKeyCount(), 0);

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // A key above one in the store exists too.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quarndle", 0, 0, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Paths match by whole parts. "Software\\Quarn" begins like a stored key but names no part of
    // its path, so it does not exist.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quarn", 0, 0, &key), ERROR_FILE_NOT_FOUND);
}

// Writes through two open handles in turn. Each write has to start from the file's current
// contents: if a handle wrote back what it saw on opening, the second key's Flag or the first
// key's Save would be lost. Setting Save again replaces its data from 1 to 2.
TEST_F(RegistryTest, WritesKeepTheOtherKeysAndValues) {
    HKEY first = CreateKey(KEY);
    HKEY second = CreateKey("Software\\Other");
    ASSERT_EQ(SetValue(first, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(second, "Flag", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(first, "Save", REG_BINARY, {2, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(first, "More", REG_BINARY, {3}), ERROR_SUCCESS);
    RegCloseKey(first);
    RegCloseKey(second);
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{2, 0, 0, 0}));
    EXPECT_EQ(ReadValue(KEY, "More").Data, (std::vector<BYTE>{3}));
    EXPECT_EQ(ReadValue("Software\\Other", "Flag").Data, (std::vector<BYTE>{1, 0, 0, 0}));
}

// The hook sees every write that changed the file, with the file already
// holding the change, and nothing else.
std::vector<std::string> HookedTexts;
// Copies the whole file at the moment of the call. The texts go to a global because the hook is a
// plain function and has no place to carry state.
void RecordStoreText(const std::string& path) {
    std::ifstream in(path);
    HookedTexts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(RegistryTest, WriteHookSeesEachChangeOnceItIsInTheFile) {
    // The list outlives a test, so leftovers from an earlier run in the same process have to go.
    HookedTexts.clear();
    SetRegistryWriteHook(&RecordStoreText);
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(CreateKey(KEY));  // already there: nothing written
    RegCloseKey(key);
    ReadValue(KEY, "Save");
    // Taken off before the assertions, so that a failing one cannot leave the hook in place for
    // later tests.
    SetRegistryWriteHook(nullptr);
    // Creating the key and setting the value make two changes; the second CreateKey and the read
    // add none. The first text has the key's heading with no values under it.
    ASSERT_EQ(HookedTexts.size(), 2u);
    EXPECT_EQ(HookedTexts[0], "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\n");
    EXPECT_EQ(HookedTexts[1], ReadStoreText());
}

class UnreadableStoreTest : public RegistryTest,
                            public ::testing::WithParamInterface<const char*> {};

// Reading a broken store fails but leaves it untouched. The first write moves it to a backup with
// its exact text and begins a new store, so the value set right after can be read.
TEST_P(UnreadableStoreTest, FailsReadsAndIsMovedAsideByTheNextWrite) {
    const std::string broken = GetParam();
    WriteStoreText(broken);
    EXPECT_NE(ReadValue(KEY, "Save").Result, ERROR_SUCCESS);
    EXPECT_EQ(ReadStoreText(), broken);

    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{1, 0, 0, 0}));
    std::ifstream backup(Store + ".bad");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), broken);

    WriteStoreText(broken);  // a second one gets a numbered backup
    // Creating the key is already a write. The first backup still holds the .bad name and must not
    // be overwritten, so this one becomes .bad.1.
    RegCloseKey(CreateKey(KEY));
    EXPECT_TRUE(std::filesystem::exists(Store + ".bad.1"));
}

// One bad line makes the whole store unreadable. The cases cover a missing or different heading, a
// key without its closing bracket, a digit that is not hex, a comma with nothing after it, a name
// without its closing quote, a dword with fewer than eight digits, and an unknown escape in a
// string.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableStoreTest,
    ::testing::Values(
        "not a store", "REGEDIT5\n",
        "REGEDIT4\n\n\"Save\"=hex:01\n",  // a value outside any key
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=hex:1g\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=hex:01,\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save=hex:01\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=dword:1\n",
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=\"a\\q\"\n"));

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, since the text getenv points to may not survive
    // setenv. A null value removes the variable for the scope. The name is kept as a pointer, so
    // it must outlive the object; the callers pass literals.
    ScopedEnv(const char* name, const char* value) : Name(name) {
        if (const char* old = std::getenv(name)) Old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Old is optional so that a variable that was not set is removed again and not left behind as
    // an empty one.
    ~ScopedEnv() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }

private:
    const char* Name;
    std::optional<std::string> Old;
};

// Tries the sources from the weakest to the strongest: the config folder under HOME, then
// XDG_CONFIG_HOME, then ZOLT_STORE, then a path set by call. Nested scopes are undone in reverse
// order, so after the inner block the outer settings hold again.
TEST(RegistryStorePath, ChosenPathThenEnvironmentThenConfigFolder) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv store("ZOLT_STORE", nullptr);
    SetRegistryStorePath("");
    EXPECT_EQ(RegistryStorePath(), "/home/player/.config/zolt/registry.reg");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryStorePath(), "/cfg/zolt/registry.reg");
        // XDG_CONFIG_HOME is still set here, so the result shows which of the two variables wins.
        // ZOLT_STORE names the file itself, while the config folder gets zolt/registry.reg added.
        ScopedEnv chosen("ZOLT_STORE", "/elsewhere/store.reg");
        EXPECT_EQ(RegistryStorePath(), "/elsewhere/store.reg");
        SetRegistryStorePath("/given.reg");
        EXPECT_EQ(RegistryStorePath(), "/given.reg");
        SetRegistryStorePath("");
    }
    ScopedEnv empty("XDG_CONFIG_HOME", "");
    EXPECT_EQ(RegistryStorePath(), "/home/player/.config/zolt/registry.reg");
}

}  // namespace
