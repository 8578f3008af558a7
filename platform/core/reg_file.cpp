/*
 * Reads a store file, or changes it as one step under a lock, and lets a caller keep that lock
 * over several calls. Reads, updates and holds first follow links to the target, which names both
 * the lock and the entry in Holds, so two links to one file meet at the same lock. An update
 * locks, reads, lets change edit the store, then formats it and replaces the file.
 */
#include "platform/core/reg_file.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/core/file_calls.h"
#include "platform/core/text_file.h"
#include "platform/registry.h"

namespace {

void (*WriteHook)(const std::string&) = nullptr;

// The exclusive holds this process has, by target.
struct Hold {
    std::unique_ptr<file_calls::Lock> Lock;
    int Count = 0;
};
std::map<std::string, Hold>& Holds() {
    static std::map<std::string, Hold> holds;
    return holds;
}

// The lock of one access; none of its own under a hold of this process, whose
// lock a second one would wait for for ever.
class StoreLock {
public:
    StoreLock(const std::string& target, bool exclusive) {
        if (Holds().count(target) == 0) m_Lock.emplace(target, exclusive);
    }

private:
    std::optional<file_calls::Lock> m_Lock;
};

// store is set only on Done; on NotAStore the caller's empty store stays as it was, and that is
// what change then edits.
RegRead ReadTarget(const std::string& target, RegStore* store) {
    std::string text;
    switch (ReadTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly, &text).Result) {
    case FileRead::Missing: *store = RegStore{}; return RegRead::Done;
    case FileRead::Refused:
    case FileRead::Failed: return RegRead::Unreadable;
    case FileRead::Done: break;
    }
    std::optional<RegStore> parsed = ParseRegStore(text);
    if (!parsed) return RegRead::NotAStore;
    *store = std::move(*parsed);
    return RegRead::Done;
}

// Where text that was no store goes: target.bad, or .bad.1, .bad.2 ... when
// that is taken.
std::string BackupName(const std::string& target) {
    std::string backup = target + ".bad";
    for (int n = 1; file_calls::Exists(backup); ++n) backup = target + ".bad." + std::to_string(n);
    return backup;
}

}  // namespace

void SetRegistryWriteHook(void (*written)(const std::string& storePath)) { WriteHook = written; }

RegRead ReadRegStoreFile(const std::string& path, RegStore* store) {
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return RegRead::Unreadable;
    StoreLock lock(target, false);
    return ReadTarget(target, store);
}

RegUpdate UpdateRegStoreFile(const std::string& path,
                             const std::function<bool(RegStore*)>& change) {
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return RegUpdate::Unreadable;
    if (!file_calls::CreateFolders(file_calls::FolderOf(target))) return RegUpdate::NoFolder;
    // Held from the read to the replacement, so that no other copy's update falls between and is
    // lost.
    StoreLock lock(target, true);
    RegStore store;
    RegRead read = ReadTarget(target, &store);
    if (read == RegRead::Unreadable) return RegUpdate::Unreadable;
    bool notAStore = read == RegRead::NotAStore;
    // Text that was no store is replaced even if change returns false, since only Replace makes
    // the backup.
    if (!change(&store) && !notAStore) return RegUpdate::Done;
    std::string text = FormatRegStore(store);
    // A file over the limit would be refused by the next ReadTarget, so it is not written at all.
    if (text.size() > REGISTRY_STORE_LIMIT || !file_calls::MayWrite(target))
        return RegUpdate::WriteFailed;
    if (!file_calls::Replace(target, text, notAStore ? BackupName(target) : ""))
        return RegUpdate::WriteFailed;
    // The hook gets the path as the caller gave it, not the target, and runs with the lock still
    // held.
    if (WriteHook != nullptr) WriteHook(path);
    return RegUpdate::Done;
}

RegStoreHold::RegStoreHold(const std::string& path) {
    if (!file_calls::ResolveLinks(path, &Target)) return;  // every access fails on its own
    Hold& hold = Holds()[Target];
    // Two nested holds count 1 and 2, and only the first takes the lock.
    if (hold.Count++ > 0) return;
    file_calls::CreateFolders(file_calls::FolderOf(Target));  // for the lock file
    hold.Lock = std::make_unique<file_calls::Lock>(Target, true);
}

RegStoreHold::~RegStoreHold() {
    auto held = Holds().find(Target);
    // As the count goes from 2 to 1 to 0, the last hold erases the entry, and with it the Lock the
    // entry owns.
    if (held == Holds().end() || --held->second.Count > 0) return;
    Holds().erase(held);
}

std::string RegStoreFileProblem(const std::string& path) {
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return "too many levels of symbolic links";
    FileReading check = CheckTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly);
    return check.Result == FileRead::Refused ? check.Problem : "";
}
