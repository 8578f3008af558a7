/*
 * Saves and loads the player's progress and best move counts through the engine, then checks what
 * reached the registry store, a text file in the test's own folder. Progress and bests are two
 * separate values under one key, and the tests look at them as raw bytes, as file text and as the
 * engine loads them. The fixture's Recorder collects the message boxes, so a test can tell a
 * silent result from a warned one. StoreRaw plays the part of another running copy by changing a
 * value behind the engine's back. Two tests fork real processes to have saves compete for the same
 * file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/gamestate.h"
#include "engine/progress.h"
#include "platform/registry.h"
#include "tests/engine/engine_fixture.h"

namespace {

using ProgressTest = EngineTest;

// A file that cannot be opened gives an empty string, so a missing store shows up as a text
// mismatch in the caller.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ProgressTest, NothingStoredReadsAsMinusOneSilently) {
    EXPECT_EQ(LoadProgress(), -1);
    EXPECT_TRUE(Recorder.Messages.empty());
    // Loading must not create the store as a side effect; the file appears with the first save.
    EXPECT_FALSE(std::filesystem::exists(Folder + "/registry.reg"));
}

struct StoredCase {
    DWORD Type;
    std::vector<BYTE> Data;
    int32_t Loaded;
};

class StoredValueTest : public EngineTest, public ::testing::WithParamInterface<StoredCase> {};

// Stores raw bytes of a given type and loads them as progress. The key count afterwards shows that
// the load closed its key, including in the case where the read fails.
TEST_P(StoredValueTest, LoadsAsAFourByteInteger) {
    StoreRaw(GetParam().Type, GetParam().Data);
    EXPECT_EQ(LoadProgress(), GetParam().Loaded);
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

// Bytes are taken low first as a signed 32-bit number: 34 12 00 00 gives 0x1234, and FB FF FF FF
// is 0xFFFFFFFB, which is -5. A failed read gives -1, the same answer as for no stored value. An
// empty value is different: it exists, so it reads as 0.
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
    // Four different bytes make a wrong byte order visible, which 3 with its three zero bytes
    // would show less fully.
    EXPECT_TRUE(SaveProgress(0x01020304));
    EXPECT_EQ(StoredBytes(), (std::vector<BYTE>{4, 3, 2, 1}));
    EXPECT_EQ(LoadProgress(), 0x01020304);
    EXPECT_TRUE(Recorder.Messages.empty());
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // Lowers the soft limit alone; the hard limit stays, so the destructor may raise the soft one
    // again without privileges. SIGXFSZ must be ignored before the limit applies, because its
    // default action ends the process, whereas with the signal ignored the write just fails with
    // an error.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &Previous);
        PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = Previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in a safe order: the limit is lifted first, so no write can meet it
    // once the old signal handler is back. The limit holds for the whole process, so leaving it in
    // place would break the tests that follow.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &Previous);
        std::signal(SIGXFSZ, PreviousHandler);
    }

private:
    rlimit Previous;
    void (*PreviousHandler)(int);
};

// A save that opens its key but cannot write the value returns false and shows one box per
// attempt, with no memory of having warned before.
TEST_F(ProgressTest, FailedValueWriteWarnsEachTimeAndClosesTheKey) {
    ASSERT_TRUE(SaveProgress(2));
    std::vector<int> openKeysWhileShown;
    // Counts open keys at the moment a box is up. The expected {1, 1} means the key is still open
    // while each warning shows and is closed after it.
    Recorder.WhileOpen = [&](const MessageBoxCall&) {
        openKeysWhileShown.push_back(OpenRegistryKeyCount());
    };
    {
        // The store's text is longer than 16 bytes, so writing it out again has to fail.
        FileSizeLimit full(16);
        EXPECT_FALSE(SaveProgress(9));
        EXPECT_FALSE(SaveProgress(9));
    }
    ASSERT_EQ(Recorder.Messages.size(), 2u);
    for (const MessageBoxCall& call : Recorder.Messages)
        ExpectMessage(call, "RegSetValueEx Failed", "Couldn't delete value", MB_OK, nullptr);
    EXPECT_EQ(openKeysWhileShown, (std::vector<int>{1, 1}));
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
    // The earlier 2 is still readable, so a failed write must leave the previous store whole and
    // not cut it short.
    EXPECT_EQ(LoadProgress(), 2);
}

TEST_F(ProgressTest, StoreFolderThatCannotBeMadeWarnsOnOpening) {
    // A plain file stands where the store's path needs a folder, so the folder below it cannot be
    // created and the save fails on opening the key, before any value is written.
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

// A save compares with what the store holds now, not with what this process saved last. Saving 3
// over a stored 7 reports success and leaves 7, since the store already has at least that level;
// saving 9 replaces it.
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
        // Without this, the highest level left by the previous round would hide a lost save in
        // this one.
        std::filesystem::remove(Folder + "/registry.reg");
        pid_t copies[COPIES];
        for (int copy = 0; copy < COPIES; ++copy) {
            // The child inherits the store path and saves to the same file as its siblings. The
            // parent goes on to the next fork.
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] != 0) continue;
            int saves = 10 * (COPIES - copy);  // the highest copy saves least
            bool saved = true;
            // SaveProgress comes first in the condition so that a failed save does not stop the
            // later ones from being tried. Copy 0 saves 0 to 39, while copy 3 saves 3000 to 3009
            // and tends to finish while the lower ones still write.
            for (int n = 0; n < saves; ++n) saved = SaveProgress(1000 * copy + n) && saved;
            // Leaves without running destructors or the test framework's own ending, which belong
            // to the parent.
            _exit(saved ? 0 : 1);
        }
        for (pid_t copy : copies) {
            int status = 0;
            waitpid(copy, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // The highest value is 1000 * 3 + 9 = 3009. A lower one would mean that a copy read the
        // store, was overtaken, and then wrote its older level over the newer.
        ASSERT_EQ(LoadProgress(), 1000 * (COPIES - 1) + 9) << "round " << round;
    }
}

// The bests as stored: one byte a level, 0 for none.
std::vector<BYTE> Bests(std::initializer_list<std::pair<int, BYTE>> levels) {
    // The table starts as zeros and each pair sets one byte, so a level must be below LEVEL_COUNT.
    std::vector<BYTE> bytes(LEVEL_COUNT);
    for (auto [level, moves] : levels) bytes[level] = moves;
    return bytes;
}

struct StoredBestsCase {
    const char* Name;
    std::vector<BYTE> Stored;  // empty: no value
    std::vector<BYTE> Loaded;
};

class StoredBestsTest : public EngineTest, public ::testing::WithParamInterface<StoredBestsCase> {};

TEST_P(StoredBestsTest, LoadByteByByte) {
    ASSERT_TRUE(SaveProgress(5));
    if (!GetParam().Stored.empty()) StoreRaw(REG_BINARY, GetParam().Stored, "Best");
    // Fills the table with a value that no case expects, so an entry the load failed to reset
    // would show.
    Game.BestMoves.fill(9);
    LoadBestMoves();
    EXPECT_EQ(std::vector<BYTE>(Game.BestMoves.begin(), Game.BestMoves.end()), GetParam().Loaded);
    EXPECT_EQ(LoadProgress(), 5);
    EXPECT_TRUE(Recorder.Messages.empty());
}

// A short value fills the first levels and the rest become 0: {3, 0, 7} gives level 0 a best of 3
// and level 2 a best of 7. A value of 65 bytes is one more than the 64 levels and is dropped
// whole, not cut to fit.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredBestsTest,
    ::testing::Values(
        StoredBestsCase{"NoValue", {}, Bests({})},
        StoredBestsCase{"AllLevels", Bests({{0, 4}, {63, 200}}), Bests({{0, 4}, {63, 200}})},
        StoredBestsCase{"ShorterLeavesTheRestNone", {3, 0, 7}, Bests({{0, 3}, {2, 7}})},
        StoredBestsCase{"LongerIsUnreadable", std::vector<BYTE>(65, 1), Bests({})}),
    [](const auto& info) { return std::string(info.param.Name); });

// Follows one table through saves by this copy and changes by another. A call that has nothing to
// store still returns true; false is left for a write that failed.
TEST_F(ProgressTest, ABestIsStoredOnlyWhenBetterAndKeepsWhatAnotherCopyStored) {
    EXPECT_TRUE(SaveBestMoves(3, 7));
    EXPECT_EQ(StoredBytes("Best"), Bests({{3, 7}}));
    EXPECT_EQ(StoredBytes(), std::vector<BYTE>{});  // the progress is its own value

    StoreRaw(REG_BINARY, Bests({{3, 7}, {10, 1}}), "Best");  // as if written since
    EXPECT_TRUE(SaveBestMoves(3, 9));                        // worse: nothing written
    EXPECT_TRUE(SaveBestMoves(3, BEST_MOVES_MAX + 1));
    EXPECT_TRUE(SaveBestMoves(4, 0));
    EXPECT_TRUE(SaveBestMoves(LEVEL_COUNT, 3));  // past the table: no level to keep it for
    // The other copy's best for level 10 has not reached memory, so none of the four calls above
    // took the store's table in.
    EXPECT_EQ(Game.BestMoves[10], 0);

    StoreRaw(REG_BINARY, Bests({{3, 5}, {4, 9}, {10, 1}}), "Best");  // another copy did better
    EXPECT_TRUE(SaveBestMoves(4, 6));
    EXPECT_TRUE(SaveBestMoves(3, 6));  // better than this copy knew, not than the store
    // The table is merged level by level, the fewest moves winning: level 3 keeps the store's 5
    // over this copy's 7 and 6, level 4 goes from 9 to 6, and level 10 keeps the 1 this copy never
    // made. Memory ends up with the same merged table.
    EXPECT_EQ(StoredBytes("Best"), Bests({{3, 5}, {4, 6}, {10, 1}}));
    EXPECT_EQ(std::vector<BYTE>(Game.BestMoves.begin(), Game.BestMoves.end()),
              Bests({{3, 5}, {4, 6}, {10, 1}}));
    EXPECT_TRUE(SaveBestMoves(60, BEST_MOVES_MAX));
    EXPECT_EQ(StoredBytes("Best")[60], BEST_MOVES_MAX);
    EXPECT_TRUE(Recorder.Messages.empty());
}

TEST_F(ProgressTest, ABestThatCannotBeStoredOpensNoBoxAndGoesWithTheNextWrite) {
    ASSERT_TRUE(SaveBestMoves(1, 5));
    {
        FileSizeLimit full(16);
        EXPECT_FALSE(SaveBestMoves(2, 4));
    }
    EXPECT_TRUE(Recorder.Messages.empty());  // the original's boxes are the progress's
    EXPECT_EQ(Game.BestMoves[2], 4);         // kept for the run
    EXPECT_EQ(OpenRegistryKeyCount(), 0);
    EXPECT_TRUE(SaveBestMoves(1, 3));
    // Level 2's best of 4 was still in memory from the failed save, so the write for level 1
    // carried it along.
    EXPECT_EQ(StoredBytes("Best"), Bests({{1, 3}, {2, 4}}));
}

// Copies each clearing level 0 and a level of their own, over and over in
// fewer moves, at once: every best survives, and level 0 keeps the fewest
// moves any of them took.
TEST_F(ProgressTest, CopiesSavingBestsAtOnceKeepEachOnesBest) {
    constexpr int COPIES = 4;
    pid_t copies[COPIES];
    for (int copy = 0; copy < COPIES; ++copy) {
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] != 0) continue;
        bool saved = true;
        // Copy c counts down from 20 to 5c + 1 for its own level, giving 1, 6, 11 and 16 for
        // levels 1 to 4. For level 0 it adds c, so its lowest is 6c + 1, that is 1, 7, 13 and 19,
        // and the store must end with 1.
        for (int moves = 20; moves > 5 * copy; --moves)
            saved = SaveBestMoves(0, moves + copy) && SaveBestMoves(1 + copy, moves) && saved;
        _exit(saved ? 0 : 1);
    }
    for (pid_t copy : copies) {
        int status = 0;
        waitpid(copy, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(StoredBytes("Best"), Bests({{0, 1}, {1, 1}, {2, 6}, {3, 11}, {4, 16}}));
}

// Reading a store that does not parse leaves the file as it is. The next save moves it aside under
// the .bad suffix and starts a new one, so hand-edited contents are not lost.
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
