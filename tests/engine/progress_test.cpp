#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/progress.h"
#include "platform/registry.h"
#include "tests/engine/engine_fixture.h"

namespace {

using ProgressTest = EngineTest;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ProgressTest, NothingStoredReadsAsMinusOneSilently) {
    EXPECT_EQ(LoadProgress(), -1);
    EXPECT_TRUE(Recorder.Messages.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder + "/registry.reg"));
}

struct StoredCase {
    DWORD Type;
    std::vector<BYTE> Data;
    int32_t Loaded;
};

class StoredValueTest : public EngineTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValueTest, LoadsAsAFourByteInteger) {
    StoreRaw(GetParam().Type, GetParam().Data);
    EXPECT_EQ(LoadProgress(), GetParam().Loaded);
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest,
                         ::testing::Values(StoredCase{REG_BINARY, {5, 0, 0, 0}, 5},
                                           StoredCase{REG_BINARY, {0x34, 0x12, 0, 0}, 0x1234},
                                           StoredCase{REG_BINARY, {0xFB, 0xFF, 0xFF, 0xFF}, -5},
                                           // Too long for the integer: the read fails.
                                           StoredCase{REG_BINARY, {5, 0, 0, 0, 0, 0, 0, 0}, -1},
                                           // Another type is read the same way.
                                           StoredCase{REG_DWORD, {7, 0, 0, 0}, 7},
                                           StoredCase{REG_SZ, {'A', 0}, 'A'},
                                           // Shorter: the missing high bytes are zero.
                                           StoredCase{REG_BINARY, {0x21, 0x43}, 0x4321},
                                           StoredCase{REG_BINARY, {}, 0}));

TEST_F(ProgressTest, SaveWritesFourBytesLowFirstUnderTheGamesKey) {
    EXPECT_TRUE(SaveProgress(3));
    EXPECT_EQ(ReadFile(Folder + "/registry.reg"),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"
              "\"Save\"=hex:03,00,00,00\n\n");
    EXPECT_TRUE(SaveProgress(0x01020304));
    EXPECT_EQ(StoredBytes(), (std::vector<BYTE>{4, 3, 2, 1}));
    EXPECT_EQ(LoadProgress(), 0x01020304);
    EXPECT_TRUE(Recorder.Messages.empty());
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Previous);
        PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Previous);
        std::signal(SIGXFSZ, PreviousHandler);
    }

private:
    rlimit Previous;
    void (*PreviousHandler)(int);
};

TEST_F(ProgressTest, FailedValueWriteWarnsEachTimeAndClosesTheKey) {
    ASSERT_TRUE(SaveProgress(2));
    std::vector<int> openKeysWhileShown;
    Recorder.WhileOpen = [&](const MessageBoxCall&) {
        openKeysWhileShown.push_back(OpenRegistryKeyCount());
    };
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(SaveProgress(9));
        EXPECT_FALSE(SaveProgress(9));
    }
    ASSERT_EQ(Recorder.Messages.size(), 2u);
    for (const MessageBoxCall& call : Recorder.Messages)
        ExpectMessage(call, "RegSetValueEx Failed", "Couldn't delete value", MB_OK, nullptr);
    EXPECT_EQ(openKeysWhileShown, (std::vector<int>{1, 1}));
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
    EXPECT_EQ(LoadProgress(), 2);
}

TEST_F(ProgressTest, StoreFolderThatCannotBeMadeWarnsOnOpening) {
    std::fclose(std::fopen((Folder + "/file").c_str(), "w"));
    SetRegistryStorePath(Folder + "/file/zolt/registry.reg");
    EXPECT_FALSE(SaveProgress(1));
    EXPECT_FALSE(SaveProgress(1));
    ASSERT_EQ(Recorder.Messages.size(), 2u);
    for (const MessageBoxCall& call : Recorder.Messages)
        ExpectMessage(call, "Cannot read values from registry!", "Preferences", MB_ICONERROR,
                      nullptr);
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
    EXPECT_EQ(LoadProgress(), -1);
}

TEST_F(ProgressTest, ASaveNeverLowersWhatAnotherCopyStored) {
    ASSERT_TRUE(SaveProgress(3));
    StoreRaw(REG_BINARY, {7, 0, 0, 0});  // another copy got further meanwhile
    EXPECT_TRUE(SaveProgress(3));
    EXPECT_EQ(LoadProgress(), 7);
    EXPECT_TRUE(SaveProgress(9));
    EXPECT_EQ(LoadProgress(), 9);
    StoreRaw(REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});  // unreadable as a level: replaced
    EXPECT_TRUE(SaveProgress(4));
    EXPECT_EQ(StoredBytes(), (std::vector<BYTE>{4, 0, 0, 0}));
    EXPECT_TRUE(Recorder.Messages.empty());
}

// Copies saving at once, the one that gets furthest done first: the store
// ends with the highest level any of them reached.
TEST_F(ProgressTest, CopiesSavingAtOnceKeepTheHighest) {
    constexpr int COPIES = 4;
    for (int round = 0; round < 5; ++round) {
        std::filesystem::remove(Folder + "/registry.reg");
        pid_t copies[COPIES];
        for (int copy = 0; copy < COPIES; ++copy) {
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] != 0) continue;
            int saves = 10 * (COPIES - copy);  // the highest copy saves least
            bool saved = true;
            for (int n = 0; n < saves; ++n) saved = SaveProgress(1000 * copy + n) && saved;
            _exit(saved ? 0 : 1);
        }
        for (pid_t copy : copies) {
            int status = 0;
            waitpid(copy, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_EQ(LoadProgress(), 1000 * (COPIES - 1) + 9) << "round " << round;
    }
}

TEST_F(ProgressTest, UnreadableStoreIsKeptAsABackup) {
    const std::string store = Folder + "/registry.reg";
    std::ofstream(store) << "not a store\n";
    EXPECT_EQ(LoadProgress(), -1);
    EXPECT_EQ(ReadFile(store), "not a store\n");

    EXPECT_TRUE(SaveProgress(4));
    EXPECT_EQ(ReadFile(store + ".bad"), "not a store\n");
    EXPECT_EQ(LoadProgress(), 4);
    EXPECT_TRUE(Recorder.Messages.empty());
}

}  // namespace
