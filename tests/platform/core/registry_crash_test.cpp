/*
 * Sets real processes against one store file to see what survives. One test forks a writer, lets
 * it finish a first write, kills it after a random delay and reads the store back in the parent.
 * The other lets two writers run at once and checks that neither loses the other's values. Writers
 * report trouble through distinct exit codes, since a gtest assertion in a forked child would not
 * reach the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "tests/platform/core/registry_fixture.h"

namespace {

constexpr const char* KEY = "Software\\Quarndle\\Zolt";

// The two values the writer alternates between; different sizes, so a torn
// file would show.
const std::vector<BYTE> SHORT_VALUE = {1, 0, 0, 0};
// The parentheses matter: braces would make a vector of the two bytes 200 and 2. At 200 bytes it
// still fits the 256-byte buffer of ReadValue.
const std::vector<BYTE> LONG_VALUE(200, 2);

// Writes the long and the short value in turn, and tells the parent once the
// first write is done.
[[noreturn]] void WriteForever(int startedPipe) {
    for (long n = 0;; ++n) {
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr) != 0)
            _exit(2);
        const std::vector<BYTE>& value = n % 2 ? SHORT_VALUE : LONG_VALUE;
        if (RegSetValueEx(key, "Save", 0, REG_BINARY, value.data(),
                          static_cast<DWORD>(value.size())) != 0)
            _exit(3);
        RegCloseKey(key);
        if (n == 0 && write(startedPipe, "w", 1) != 1) _exit(4);
    }
}

TEST_F(RegistryTest, WriterKilledAtAnyMomentLeavesTheOldOrTheNewStore) {
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, SHORT_VALUE), ERROR_SUCCESS);
    ASSERT_EQ(SetValue(key, "Other", REG_BINARY, {7}), ERROR_SUCCESS);
    RegCloseKey(key);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds
    // Every round uses the same store, so a round also shows that what an earlier killed writer
    // left behind does not stop the next one.
    for (int round = 0; round < 40; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) WriteForever(started[1]);
        char byte;
        ASSERT_EQ(read(started[0], &byte, 1), 1) << "the writer did not get going";
        close(started[0]);
        close(started[1]);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        // The writer's loop has no normal end, so an exit status here means one of its own calls
        // failed: 2 for the key, 3 for the value, 4 for the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with " << WEXITSTATUS(status);

        Read read = ReadValue(KEY, "Save");
        ASSERT_EQ(read.Result, ERROR_SUCCESS) << "round " << round;
        ASSERT_TRUE(read.Data == SHORT_VALUE || read.Data == LONG_VALUE) << "round " << round;
        ASSERT_EQ(ReadValue(KEY, "Other").Data, (std::vector<BYTE>{7}));
    }
}

[[noreturn]] void WriteNumberedValues(const char* subKey, int count) {
    for (int n = 0; n < count; ++n) {
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, 0, nullptr, &key, nullptr) !=
            0)
            _exit(2);
        std::string name = "v" + std::to_string(n);
        BYTE data = static_cast<BYTE>(n);
        if (RegSetValueEx(key, name.c_str(), 0, REG_BINARY, &data, 1) != 0) _exit(3);
        RegCloseKey(key);
    }
    // _exit ends the child without running the destructors and exit handlers it inherited from the
    // test process.
    _exit(0);
}

TEST_F(RegistryTest, TwoWritersKeepEachOthersKeys) {
    constexpr int COUNT = 60;
    const char* keys[] = {"Software\\Quarndle\\One", "Software\\Quarndle\\Two"};
    pid_t writers[2];
    for (int i = 0; i < 2; ++i) {
        writers[i] = fork();
        ASSERT_GE(writers[i], 0);
        if (writers[i] == 0) WriteNumberedValues(keys[i], COUNT);
    }
    for (pid_t writer : writers) {
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (const char* subKey : keys) {
        for (int n = 0; n < COUNT; ++n) {
            // A value lost to the other writer would come back with empty Data and fail the
            // comparison.
            Read read = ReadValue(subKey, ("v" + std::to_string(n)).c_str());
            EXPECT_EQ(read.Data, (std::vector<BYTE>{static_cast<BYTE>(n)})) << subKey << " v" << n;
        }
    }
}

}  // namespace
