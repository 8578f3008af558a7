/*
 * Pins down the registry calls and the text file behind them. Most tests change the store from one
 * side, through the API or by writing the file directly, and look at it from the other, so both
 * the calls' results and the exact text count. Parameterized suites run the same check over stores
 * that are refused, lines that are kept unread and lines that must come back unchanged. The rest
 * cover the hooks, the lock a created key holds, symlinks and the choice of the store's path.
 * Hooks and the chosen path are process-wide, so a test that sets them must also reset them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/platform/core/registry_fixture.h"

namespace {

constexpr const char* KEY = "Software\\Quarndle\\Zolt";

struct TypedValue {
    const char* Name;
    DWORD Type;
    std::vector<BYTE> Data;
};

// String data includes its terminating NUL: "a\nb" becomes the four bytes 61, 0a, 62, 00.
std::vector<BYTE> Text(const std::string& text) {
    std::vector<BYTE> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The order here is the order of lines expected in the file. Dword bytes are little-endian, so 78
// 56 34 12 is written as dword:12345678. A type without a notation of its own gets its number, as
// in hex(7).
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
    // The stored type must survive the fallback to hex as well: "Short" is written as hex(4) and
    // has to come back as a REG_DWORD of two bytes.
    for (const TypedValue& value : EVERY_KIND) {
        Read read = ReadValue(KEY, value.Name);
        EXPECT_EQ(read.Result, ERROR_SUCCESS) << value.Name;
        EXPECT_EQ(read.Type, value.Type) << value.Name;
        EXPECT_EQ(read.Data, value.Data) << value.Name;
    }
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

TEST_F(RegistryTest, ReadsAStoreAPersonEdited) {
    // Hand editing brings CRLF line ends, a comment, spaces around the equals sign, a hex list
    // continued after a backslash and digits of mixed case. The number 0000FFfe comes back
    // little-endian, as FE FF 00 00.
    WriteStoreText(
        "REGEDIT4\r\n\r\n; the game's progress\r\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\r\n"
        "\"Save\" = hex:0A, 00,\\\r\n  00,00\r\n\"Count\"=dword:0000FFfe\r\n");
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{10, 0, 0, 0}));
    EXPECT_EQ(ReadValue(KEY, "Count").Data, (std::vector<BYTE>{0xFE, 0xFF, 0, 0}));
}

TEST_F(RegistryTest, HandleReadsTheFileAtQueryTime) {
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    // The file changes while the handle stays open, so a handle that remembered the 1 it wrote
    // would fail here.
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
    // A buffer that is too small still learns the type and the needed size, 8, while its own bytes
    // stay as they were.
    EXPECT_EQ(RegQueryValueEx(key, "Save", nullptr, &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(small[0], 9);

    size = 0;
    // Without a buffer the call is a plain question about the size and succeeds, even though the
    // size passed in is 0.
    EXPECT_EQ(RegQueryValueEx(key, "Save", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(RegQueryValueEx(key, "Missing", nullptr, &type, small, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, KeysOpenOnlyWhenPresent) {
    HKEY key;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, KEY, 0, 0, &key), ERROR_FILE_NOT_FOUND);
    // A failed open must not create the store as a side effect.
    EXPECT_FALSE(std::filesystem::exists(Store));

    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(OpenRegistryKeyCount(), 1);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // Closing a handle twice is reported and must not lower the count a second time.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(OpenRegistryKeyCount(), 0);

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // A key above one in the store exists too.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quarndle", 0, 0, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    // Parent keys are matched by whole path parts: "Software\Quarn" is only the beginning of a
    // name, not a key.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Quarn", 0, 0, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, WritesKeepTheOtherKeysAndValues) {
    HKEY first = CreateKey(KEY);
    HKEY second = CreateKey("Software\\Other");
    ASSERT_EQ(SetValue(first, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(second, "Flag", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    // This handle was opened before the other key got its value, so the write has to start from
    // the file's present content to keep "Flag".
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
// Reads the file at the moment of the call, which is what proves that the change was already in
// it. Returning true lets the write succeed.
bool RecordStoreText(const std::string& path) {
    std::ifstream in(path);
    HookedTexts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

TEST_F(RegistryTest, WriteHookSeesEachChangeOnceItIsInTheFile) {
    HookedTexts.clear();
    SetRegistryWriteHook(&RecordStoreText);
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(CreateKey(KEY));  // already there: nothing written
    RegCloseKey(key);
    ReadValue(KEY, "Save");
    SetRegistryWriteHook(nullptr);
    // One text for the key's creation and one for its value; opening the key again and reading add
    // none.
    ASSERT_EQ(HookedTexts.size(), 2u);
    EXPECT_EQ(HookedTexts[0], "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\n");
    EXPECT_EQ(HookedTexts[1], ReadStoreText());
}

// A host whose copy elsewhere changed puts it in the file before each read,
// so a write merges with it; a copy it cannot keep fails the write.
int ReadsHooked = 0;
bool KeepNothing(const std::string&) { return false; }

TEST_F(RegistryTest, ReadHookRunsBeforeEachReadAndAFailedCopyFailsTheWrite) {
    ReadsHooked = 0;
    // Each call replaces the whole file. The text already holds the test's key, so CreateKey has
    // nothing to write and succeeds although the write hook refuses everything; only SetValue
    // meets the refusal.
    SetRegistryReadHook([](const std::string& path) {
        ++ReadsHooked;
        std::ofstream(path) << "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Tab\"=hex:02\n"
                               "[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n";
    });
    WriteStoreText("");
    SetRegistryWriteHook(&KeepNothing);
    HKEY key = CreateKey(KEY);
    EXPECT_EQ(SetValue(key, "Save", REG_BINARY, {1}), ERROR_WRITE_FAULT);
    RegCloseKey(key);
    SetRegistryWriteHook(nullptr);
    // The read hook has to go before the checks below: it would overwrite the file on their reads
    // and wipe out "Save".
    SetRegistryReadHook(nullptr);
    EXPECT_EQ(ReadsHooked, 2);  // the key's creation and the value's
    EXPECT_EQ(ReadValue("Software\\Other", "Tab").Data, std::vector<BYTE>{2});
    EXPECT_EQ(ReadValue(KEY, "Save").Data, std::vector<BYTE>{1});  // in the file all the same
}

class NotAStoreTest : public RegistryTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NotAStoreTest, FailsReadsAndIsMovedAsideByTheNextWrite) {
    const std::string& text = GetParam();
    WriteStoreText(text);
    EXPECT_NE(ReadValue(KEY, "Save").Result, ERROR_SUCCESS);
    // Reading alone leaves the refused file untouched; only a write may move it aside.
    EXPECT_EQ(ReadStoreText(), text);

    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {1, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{1, 0, 0, 0}));
    std::ifstream backup(Store + ".bad");
    // The backup holds the refused text byte for byte, so nothing the user had is lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(backup), {}), text);

    // The first backup still exists at this point, and the second must not overwrite it.
    WriteStoreText(text);  // a second one gets a numbered backup
    RegCloseKey(CreateKey(KEY));
    EXPECT_TRUE(std::filesystem::exists(Store + ".bad.1"));
}

// The header has to match exactly from the first byte, so another version number or a leading
// space is enough to refuse the store.
INSTANTIATE_TEST_SUITE_P(Texts, NotAStoreTest,
                         ::testing::Values("not a store", "REGEDIT5\n", " REGEDIT4\n",
                                           std::string(64, '\0')));  // zeros after a crash

// Lines this registry does not read: each is kept as it stands, and the
// store's other keys and values are read and written around it.
class KeptLineTest : public RegistryTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(KeptLineTest, StaysThroughAWriteAndTheRestIsRead) {
    const std::string& line = GetParam();
    WriteStoreText(
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"
        "\"Save\"=hex:05,00,00,00\n" +
        line + "\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Flag\"=dword:00000001\n");
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{5, 0, 0, 0}));
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {6, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);

    std::string text = ReadStoreText();
    // The line breaks on both sides make this a match of the whole line, not of a part of a longer
    // one.
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{6, 0, 0, 0}));
    EXPECT_EQ(ReadValue("Software\\Other", "Flag").Data, (std::vector<BYTE>{1, 0, 0, 0}));
    // One unreadable line does not make the whole store a bad one.
    EXPECT_FALSE(std::filesystem::exists(Store + ".bad"));
}

// Strings with NULs need an explicit length, or they would end at the first one. The 17 covers 13
// visible characters, the three written NULs and the literal's own terminator.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeptLineTest,
    ::testing::Values("\"Count\"=hex:1g", "\"Count\"=hex:01,", "\"Count=hex:01",
                      "\"Count\"=dword:1", "\"Count\"=\"a\\q\"", "; a comment",
                      "[-HKEY_CURRENT_USER\\Software\\Gone]", "[HKEY_CURRENT_USER\\Software",
                      std::string("\"Note\"=hex:01\0\0\0", 17), std::string(40, '\0')));

TEST_F(RegistryTest, AStoreARegistryEditorWroteKeepsItsOtherLinesInTheirPlaces) {
    // The text starts with a UTF-8 byte order mark and uses CRLF. The "Lost" value stands below a
    // deletion header, so it belongs to no key that is read and must stay where it is.
    WriteStoreText(
        "\xEF\xBB\xBFREGEDIT4\r\n\r\n; exported\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Old]\r\n"
        "[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\r\n"
        "\"Save\"=hex:05,00,00,00\r\n\"Path\"=hex(2):25,00,00,00\r\n\"Odd\"=hex(2):zz\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt\\Gone]\r\n\"Lost\"=hex:01\r\n");
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {7, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    // Besides the new "Save" bytes, only the byte order mark and the carriage returns are gone;
    // the lines and their order are the same.
    EXPECT_EQ(ReadStoreText(),
              "REGEDIT4\n\n; exported\n[-HKEY_CURRENT_USER\\Software\\Old]\n"
              "[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"
              "\"Save\"=hex:07,00,00,00\n\"Path\"=hex(2):25,00,00,00\n\"Odd\"=hex(2):zz\n"
              "[-HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt\\Gone]\n\"Lost\"=hex:01\n");
}

// What a save rewrites of a store it read comes back as it was, however it
// was written, so that a store within the limit stays within it: only the
// value set changes.
class RewriteTest : public RegistryTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RewriteTest, KeepsEveryOtherLineAsItWas) {
    const std::string& rest = GetParam();
    const std::string head = "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n";
    WriteStoreText(head + "\"Save\"=hex:05,00,00,00\n" + rest);
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {6, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    // Comparing the whole text catches any reformatting of the other lines, not just their loss.
    EXPECT_EQ(ReadStoreText(), head + "\"Save\"=hex:06,00,00,00\n" + rest);
}

// Written afresh, hex:1,2,3 would become hex:01,02,03, two characters per byte, so a store could
// grow with a save that never touched that value.
INSTANTIATE_TEST_SUITE_P(
    Stores, RewriteTest,
    ::testing::Values(
        // keys with no blank line between them, and blank lines of all kinds
        "[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\B]\n\"v\"=hex:01\n",
        "\n\n \t\n[HKEY_CURRENT_USER\\A]\n\n",
        // values in forms the game would write longer
        "\"One\"=hex:1,2,3\n\"Wide\"=hex(00000002):41,00\n\"Count\"=dword:0000FFFE\n",
        "\"Spaced\" = hex: 0a ,0b\n@=\"x\"\n"));

// Dwords are eight digits, no more and no fewer: another line is kept
// unread, not taken as a number.
TEST_F(RegistryTest, ADwordOfAnotherLengthIsNoValue) {
    // Seven and nine digits lie on either side of the accepted eight.
    for (const char* digits : {"1234567", "123456789", ""}) {
        WriteStoreText(
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Count\"=dword:" +
            std::string(digits) + "\n");
        EXPECT_EQ(ReadValue(KEY, "Count").Result, ERROR_FILE_NOT_FOUND) << digits;
    }
}

TEST_F(RegistryTest, NamesWithALineBreakAreRefused) {
    HKEY key = nullptr;
    // The store is a file of lines, so a line break inside a name would split its entry in two.
    EXPECT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\nX", 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_INVALID_PARAMETER);
    key = CreateKey(KEY);
    EXPECT_EQ(SetValue(key, "Sa\rve", REG_BINARY, {1}), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    // Only the valid key is there; neither refused call left a trace.
    EXPECT_EQ(ReadStoreText(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\n");
}

TEST_F(RegistryTest, ASymlinkedStoreIsWrittenThroughToItsTargetWhichKeepsItsMode) {
    namespace fs = std::filesystem;
    fs::create_directories(Folder + "/real");
    fs::create_directories(fs::path(Store).parent_path());
    // A relative link is resolved from the folder it lies in: from config/zolt, two steps up lead
    // to the test's folder and from there to real/store.reg.
    fs::create_symlink("../../real/store.reg", Store);
    for (const char* value : {"first", "second"}) {  // the first write creates the target
        HKEY key = CreateKey(KEY);
        ASSERT_EQ(SetValue(key, "Save", REG_SZ, Text(value)), ERROR_SUCCESS);
        RegCloseKey(key);
        // The mode is set after the first write only, so the second write is the one that has to
        // preserve it.
        if (value[0] == 'f') fs::permissions(Folder + "/real/store.reg", fs::perms(0640));
    }
    EXPECT_TRUE(fs::is_symlink(Store));
    EXPECT_EQ(ReadValue(KEY, "Save").Data, Text("second"));
    EXPECT_EQ(fs::status(Folder + "/real/store.reg").permissions(), fs::perms(0640));
    // Listing the folder shows that no lock, temporary or backup file is left next to the link.
    std::vector<std::string> besideTheLink;
    for (const auto& entry : fs::directory_iterator(fs::path(Store).parent_path()))
        besideTheLink.push_back(entry.path().filename());
    EXPECT_EQ(besideTheLink, std::vector<std::string>{"registry.reg"});
}

// Whether another process finds the store's lock taken.
bool LockedForOthers(const std::string& store) {
    // A flock lock belongs to an open file description. The child opens the lock file anew, so it
    // competes with the parent's lock instead of sharing it.
    pid_t child = fork();
    if (child == 0) {
        int fd = open((store + ".lock").c_str(), O_RDWR);
        // LOCK_NB makes the call return at once instead of waiting. Status 1 means the lock is
        // taken; every other outcome, including a lock file that cannot be opened, gives 0. A lock
        // the child does get ends with the child.
        _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST_F(RegistryTest, ACreatedKeyHoldsTheStoreUntilItSetsAValueOrCloses) {
    HKEY key = CreateKey(KEY);
    EXPECT_TRUE(LockedForOthers(Store));
    // This process's own calls meanwhile go ahead under the hold.
    EXPECT_EQ(ReadValue(KEY, "Save").Result, ERROR_FILE_NOT_FOUND);
    // Setting a value through this second key must not release the hold of the first, which is
    // checked right after it closes.
    HKEY other = CreateKey("Software\\Other");
    ASSERT_EQ(SetValue(other, "Flag", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(other);
    EXPECT_TRUE(LockedForOthers(Store));
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {2, 0, 0, 0}), ERROR_SUCCESS);
    EXPECT_FALSE(LockedForOthers(Store));  // while the key stays open
    RegCloseKey(key);

    // The key exists by now, and closing it without setting a value must give up the hold too.
    key = CreateKey(KEY);
    RegCloseKey(key);
    EXPECT_FALSE(LockedForOthers(Store));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied because setenv may invalidate the pointer getenv returned. Name is
    // kept as a bare pointer and must outlive the object, as the string literals used here do. A
    // null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : Name(name) {
        if (const char* old = std::getenv(name)) Old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty Old means the variable was not set before, so it is removed again, not set to an
    // empty text.
    ~ScopedEnv() { Old ? setenv(Name, Old->c_str(), 1) : unsetenv(Name); }

private:
    const char* Name;
    std::optional<std::string> Old;
};

// Adds the sources of the path from the weakest to the strongest, so each new one has to outrank
// those still in place. ScopedEnv objects are destroyed in reverse order, which brings nested
// settings of one variable back step by step.
TEST(RegistryStorePath, ChosenPathThenEnvironmentThenConfigFolderThenHome) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv store("ZOLT_STORE", nullptr);
    SetRegistryStorePath("");
    EXPECT_EQ(RegistryStorePath(), "/home/player/.config/zolt/registry.reg");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(RegistryStorePath(), "/cfg/zolt/registry.reg");
        ScopedEnv chosen("ZOLT_STORE", "/elsewhere/store.reg");
        EXPECT_EQ(RegistryStorePath(), "/elsewhere/store.reg");
        // A path set by the program beats the environment. No ScopedEnv restores it, so the block
        // has to drop it before the environment is checked again.
        SetRegistryStorePath("/given.reg");
        EXPECT_EQ(RegistryStorePath(), "/given.reg");
        SetRegistryStorePath("");
    }
    ScopedEnv empty("XDG_CONFIG_HOME", "");
    EXPECT_EQ(RegistryStorePath(), "/home/player/.config/zolt/registry.reg");
    {
        // A relative base folder is none: the store stays in the home's.
        ScopedEnv relative("XDG_CONFIG_HOME", "cfg");
        EXPECT_EQ(RegistryStorePath(), "/home/player/.config/zolt/registry.reg");
    }
    // Without HOME, the home the password database gives, not the current folder.
    ScopedEnv noHome("HOME", nullptr);
    // The expected home depends on who runs the test, so it is looked up, and a user without an
    // entry fails here before the pointer is used.
    const struct passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(RegistryStorePath(), std::string(entry->pw_dir) + "/.config/zolt/registry.reg");
}

}  // namespace
