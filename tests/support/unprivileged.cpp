/*
 * Lets tests that run as root act as a user without root's rights. The change of user cannot be
 * undone within a process, so the probe for a program forks and tries it in a child.
 */
#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

constexpr uid_t UNPRIVILEGED = 65534;  // nobody, whether or not it is named so here

}  // namespace

bool BecomeUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    // Groups and gid go before uid, since after setuid the process may no longer change them.
    return geteuid() == 0 && setgroups(groups.size(), groups.data()) == 0 && setgid(gid) == 0 &&
           setuid(uid) == 0 && geteuid() == uid;
}

bool DropRootRights() { return geteuid() != 0 || BecomeUser(UNPRIVILEGED, UNPRIVILEGED, {}); }

std::string WhyNoUnprivilegedRun(const std::string& program) {
    if (geteuid() != 0) return "";
    pid_t child = fork();
    if (child < 0) return "cannot fork";
    if (child == 0) {
        if (!DropRootRights()) _exit(1);
        // Exit status tells the parent the outcome: 0 can run, 1 could not drop, 2 may not
        // execute.
        _exit(access(program.c_str(), X_OK) == 0 ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 1)
        return "running as root and cannot drop to uid 65534";
    if (WEXITSTATUS(status) == 2) return "uid 65534 cannot run " + program;
    return "";
}

void GiveToUnprivilegedUser(const std::string& path) {
    if (geteuid() != 0) return;
    namespace fs = std::filesystem;
    // A file left to root shows as a failing case.
    auto give = [](const fs::path& p) {
        // lchown changes a symbolic link itself, not its target.
        [[maybe_unused]] int given = lchown(p.c_str(), UNPRIVILEGED, UNPRIVILEGED);
    };
    give(path);
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(path))) return;
    for (const auto& entry : fs::recursive_directory_iterator(path, error)) give(entry.path());
}
