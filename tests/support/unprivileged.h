#pragma once
// Permission cases need a user without root's rights, since root may read and
// write any file. Tests running as root (as they do in CI) run such a case in
// a child that drops to uid and gid 65534; run by anyone else, the child
// already lacks the rights and keeps its own.

#include <sys/types.h>

#include <string>
#include <vector>

// Empty when such a child can run program (an executable); otherwise why
// not, for the test's skip message.
std::string WhyNoUnprivilegedRun(const std::string& program);

// In a child: gives up root's rights and groups; true at once when not root.
bool DropRootRights();
// In a child run as root: becomes user uid of primary group gid and member of
// groups, as two players who share a group are. False when not root.
bool BecomeUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups);

// Gives path, and everything under it, to the unprivileged user when running
// as root, so that the child owns what a player would own.
void GiveToUnprivilegedUser(const std::string& path);
