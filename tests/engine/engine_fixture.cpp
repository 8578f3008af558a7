/*
 * Gives each engine test a known starting state and helpers to set up boards, levels and stored
 * values. The constructor points the registry at the test's own folder, resets the global game and
 * installs a redraw hook that counts calls and ends the running step at once. The destructor takes
 * the hook, the window and the store path away again, because they are global and would reach into
 * the next test.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/level_format.h"
#include "engine/levels.h"
#include "engine/redraw.h"
#include "platform/registry.h"
#include "platform/winbase.h"

namespace {

int Redraws = 0;

void CountingRedraw() {
    ++Redraws;
    // A step redraws for as long as its flag is up, so the hook has to lower the flags for the
    // move to go on.
    Game.FallRunning = Game.SlideRightRunning = Game.SlideLeftRunning = Game.EraseRunning = false;
}

const char* PROGRESS_KEY = "Software\\Quarndle\\Zolt";

}  // namespace

EngineTest::EngineTest() {
    SetRegistryStorePath(Folder + "/registry.reg");
    Game = GameState{};
    Redraws = 0;
    SetRedrawHook(CountingRedraw);
    SetComposeHook(nullptr);
    SetMainWindow(MainWindow);
}

EngineTest::~EngineTest() {
    SetRedrawHook(nullptr);
    SetMainWindow(nullptr);
    SetRegistryStorePath("");
}

Board BoardOf(const char* level) {
    // The board starts zeroed, so cells the string doesn't name are empty.
    Board board{};
    ReadLevelString(level, &board);
    return board;
}

void SetBoard(const char* level) {
    Game.Board = BoardOf(level);
    // The count has to match the board, as moves and erasures work from it. Cursor and focus are
    // left as they were.
    Game.BlockCount = CountBlocks(Game.Board);
}

void EngineTest::StoreRaw(DWORD type, const std::vector<BYTE>& data, const char* name) {
    HKEY key;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::vector<BYTE> EngineTest::StoredBytes(const char* name) {
    HKEY key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, 0, &key) != ERROR_SUCCESS) return {};
    std::vector<BYTE> data(256);
    DWORD size = static_cast<DWORD>(data.size());
    LONG result = RegQueryValueEx(key, name, nullptr, nullptr, data.data(), &size);
    RegCloseKey(key);
    // A failed query gives an empty vector, just like a missing key.
    data.resize(result == ERROR_SUCCESS ? size : 0);
    return data;
}

int EngineTest::RedrawCount() { return Redraws; }

void EngineTest::ExpectMessage(const MessageBoxCall& call, const char* text, const char* caption,
                               UINT style, HWND owner) {
    EXPECT_EQ(call.Text, text);
    EXPECT_EQ(call.Caption, caption);
    EXPECT_EQ(call.Style, style);
    EXPECT_EQ(call.Owner, owner);
}

void EngineTest::PlayAt(int level, int highest) {
    // Set before loading, because LoadLevel stores a new highest level when it gets an index above
    // this one.
    Game.HighestLevel = highest;
    Game.CurrentLevel = level;
    LoadLevel(level);
}
