#pragma once
// Each engine test starts from a fresh game, a store of its own in a
// temporary folder, recorded message boxes and no presentation hooks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gamestate.h"
#include "platform/core/recorder.h"
#include "platform/registry.h"
#include "tests/support/temp_folder.h"

// A level string read over an empty board.
Board BoardOf(const char* level);
// Replaces the game's board with one and counts its blocks.
void SetBoard(const char* level);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // A raw stored value of the game's key (the progress unless named),
    // written or read through the registry.
    static void StoreRaw(DWORD type, const std::vector<BYTE>& data, const char* name = "Save");
    // Empty when nothing is stored.
    static std::vector<BYTE> StoredBytes(const char* name = "Save");
    // Redraws since the test started, counted by a hook that also ends the
    // animation as the headless Redraw does.
    static int RedrawCount();
    // Checks one recorded message box.
    static void ExpectMessage(const MessageBoxCall& call, const char* text, const char* caption,
                              UINT style, HWND owner);
    // A notice of the game: caption "Zolt", OK button, owned by the main window.
    void ExpectNotice(const MessageBoxCall& call, const char* text) const {
        ExpectMessage(call, text, "Zolt", MB_OK, MainWindow);
    }
    // Puts the game on a level with the highest level reached.
    static void PlayAt(int level, int highest);

    const HWND MainWindow = reinterpret_cast<HWND>(0x1000);
    TempFolder Temp{"zolt-engine"};
    const std::string Folder = Temp.Path.string();
    SystemRecorder Recorder;
};
