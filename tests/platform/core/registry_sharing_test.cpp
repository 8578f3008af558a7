// The store as several programs and users share it: its lock, waited for a
// bounded time, and the owner, group and mode a save keeps.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/platform/core/registry_fixture.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* KEY = "Software\\Quarndle\\Zolt";

std::vector<std::string> Notices;
void RecordNotice(const std::string& text) { Notices.push_back(text); }

// Another program holding the store's lock until it is killed.
pid_t HoldLock(const std::string& store) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        int fd = open((store + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "h", 1) != 1) _exit(1);
        for (;;) pause();
    }
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) child = -1;
    close(ready[0]);
    close(ready[1]);
    return child;
}

TEST_F(RegistryTest, ALockAnotherProgramHoldsIsWaitedForABoundedTimeThenWritesFailAndSaySo) {
    alarm(30);  // a wait for ever ends the test
    HKEY key = CreateKey(KEY);
    ASSERT_EQ(SetValue(key, "Save", REG_BINARY, {5, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    pid_t holder = HoldLock(Store);
    ASSERT_GT(holder, 0);
    Notices.clear();
    SetRegistryNoticeHook(&RecordNotice);
    SetRegistryLockWait(200);

    // A read goes ahead: a write replaces the file whole.
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{5, 0, 0, 0}));
    // A key that is there opens; what it would write is refused.
    key = CreateKey(KEY);
    EXPECT_EQ(SetValue(key, "Save", REG_BINARY, {6, 0, 0, 0}), ERROR_LOCK_VIOLATION);
    RegCloseKey(key);
    HKEY other = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Other", 0, nullptr, 0, 0, nullptr,
                             &other, nullptr),
              ERROR_LOCK_VIOLATION);
    EXPECT_EQ(Notices, std::vector<std::string>(2, "store '" + Store +
                                                       "': still locked by another program "
                                                       "after 200 ms; not saved"));

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    key = CreateKey(KEY);
    EXPECT_EQ(SetValue(key, "Save", REG_BINARY, {6, 0, 0, 0}), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadValue(KEY, "Save").Data, (std::vector<BYTE>{6, 0, 0, 0}));
    SetRegistryLockWait(REGISTRY_LOCK_WAIT_MS);
    SetRegistryNoticeHook(nullptr);
    alarm(0);
}

// Two players of one group, neither of them the other's.
constexpr gid_t SHARED = 65520;
constexpr uid_t ANN = 65521, BEN = 65522;  // each with a primary group of that number

// As user, sets value name in the store; the child's exit status is the result.
int SaveAs(uid_t user, const std::string& name) {
    pid_t child = fork();
    if (child == 0) {
        if (!BecomeUser(user, user, {SHARED})) _exit(100);
        HKEY key = nullptr;
        LONG result =
            RegCreateKeyEx(HKEY_CURRENT_USER, KEY, 0, nullptr, 0, 0, nullptr, &key, nullptr);
        if (result == ERROR_SUCCESS) {
            BYTE data = 1;
            result = RegSetValueEx(key, name.c_str(), 0, REG_BINARY, &data, 1);
            RegCloseKey(key);
        }
        _exit(result == ERROR_SUCCESS ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(RegistryTest, PlayersWhoShareAGroupKeepSavingToTheirStore) {
    if (geteuid() != 0) GTEST_SKIP() << "two players need root to be played";
    fs::path config = fs::path(Store).parent_path();
    fs::create_directories(config);
    for (fs::path folder = config; folder != fs::path(Folder).parent_path();
         folder = folder.parent_path())
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(chown(config.c_str(), 0, SHARED), 0);
    ASSERT_EQ(chmod(config.c_str(), 0775), 0);  // no set-group-ID: saves keep the group themselves
    WriteStoreText("REGEDIT4\n");
    ASSERT_EQ(chown(Store.c_str(), ANN, SHARED), 0);
    ASSERT_EQ(chmod(Store.c_str(), 0664), 0);

    const std::pair<uid_t, const char*> saves[] = {
        {ANN, "a1"}, {BEN, "b1"}, {ANN, "a2"}, {BEN, "b2"}};
    for (const auto& [user, name] : saves) {
        EXPECT_EQ(SaveAs(user, name), 0) << name;
        struct stat info;
        ASSERT_EQ(stat(Store.c_str(), &info), 0);
        EXPECT_EQ(info.st_gid, SHARED) << name;
        EXPECT_EQ(info.st_mode & 07777, 0664u) << name;
    }
    for (const auto& [user, name] : saves)
        EXPECT_EQ(ReadValue(KEY, name).Data, std::vector<BYTE>{1});
    struct stat lock;
    ASSERT_EQ(stat((Store + ".lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_gid, SHARED);
    EXPECT_EQ(lock.st_mode & 0660, 0660u);
}

}  // namespace
