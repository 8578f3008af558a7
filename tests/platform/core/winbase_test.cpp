/*
 * Checks the message box and sleep calls first with their defaults, then through a recorder that
 * answers and logs them while it lives and gives the defaults back when its scope ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/recorder.h"
#include "platform/winbase.h"

namespace {

TEST(SystemServices, DefaultMessageBoxAnswersItsDefaultButton) {
    EXPECT_EQ(MessageBox(nullptr, "Restart level?", "Zolt", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Notice", "Zolt", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Error", "Preferences", MB_ICONERROR), IDOK);
}

TEST(SystemServices, DefaultSleepSleeps) {
    auto start = std::chrono::steady_clock::now();
    Sleep(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST(SystemServices, RecorderAnswersFromItsQueueAndRestoresTheDefaults) {
    {
        SystemRecorder recorder;
        recorder.QueueAnswer(IDNO);
        SetMainWindow(reinterpret_cast<HWND>(0x10));
        EXPECT_EQ(MessageBox(GetMainWindow(), "Restart level?", "Zolt", MB_YESNO), IDNO);
        Sleep(100000);
        // The one queued answer went to the first box, so this one falls back to IDYES.
        EXPECT_EQ(MessageBox(nullptr, "Again?", "Zolt", MB_YESNO), IDYES);
        ASSERT_EQ(recorder.Messages.size(), 2u);
        EXPECT_EQ(recorder.Messages[0].Owner, reinterpret_cast<HWND>(0x10));
        EXPECT_EQ(recorder.Messages[1].Text, "Again?");
        // One Sleep came before this box, so the log keeps the order of boxes and sleeps.
        EXPECT_EQ(recorder.Messages[1].SleepsBefore, 1u);
        EXPECT_EQ(recorder.Sleeps, (std::vector<DWORD>{100000}));
        SetMainWindow(nullptr);
    }
    EXPECT_EQ(MessageBox(nullptr, "Restart level?", "Zolt", MB_YESNO), IDYES);
}

}  // namespace
