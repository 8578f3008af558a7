#include "platform/core/reg_file.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/core/file_calls.h"
#include "platform/core/text_file.h"
#include "platform/registry.h"

namespace {

void (*ReadHook)(const std::string&) = nullptr;
bool (*WriteHook)(const std::string&) = nullptr;
void (*ChangeHandler)() = nullptr;
void (*NoticeHook)(const std::string&) = nullptr;
int LockWaitMs = REGISTRY_LOCK_WAIT_MS;

std::set<std::string>& Stuck() {
    static std::set<std::string> stuck;
    return stuck;
}

std::unique_ptr<file_calls::Lock> TakeLock(const std::string& target, bool exclusive) {
    auto lock = std::make_unique<file_calls::Lock>(target, exclusive, LockWaitFor(target));
    if (lock->State() != file_calls::LockState::Unopened)
        LockOutcome(target, lock->State() == file_calls::LockState::Busy);
    return lock;
}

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
        auto held = Holds().find(target);
        if (held != Holds().end())
            m_Lock = held->second.Lock.get();
        else
            m_Lock = (m_Own = TakeLock(target, exclusive)).get();
    }
    const file_calls::Lock& Lock() const { return *m_Lock; }

private:
    std::unique_ptr<file_calls::Lock> m_Own;
    const file_calls::Lock* m_Lock;
};

// Reads target; a store that cannot be had within the wait is read all the
// same, since a write replaces the file whole. text keeps what was read.
RegRead ReadTarget(const std::string& target, RegStore* store, std::string* text) {
    switch (ReadTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly, text).Result) {
    case FileRead::Missing: *store = RegStore{}; return RegRead::Done;
    case FileRead::Refused:
    case FileRead::Failed: return RegRead::Unreadable;
    case FileRead::Done: break;
    }
    std::optional<RegStore> parsed = ParseRegStore(*text);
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

int LockWaitFor(const std::string& name) { return Stuck().count(name) != 0 ? 0 : LockWaitMs; }

void LockOutcome(const std::string& name, bool busy) {
    if (busy)
        Stuck().insert(name);
    else
        Stuck().erase(name);
}

void NoticeNotSaved(const std::string& what, bool busy, const std::string& reason) {
    if (NoticeHook == nullptr) return;
    std::string wait = LockWaitMs % 1000 == 0 ? std::to_string(LockWaitMs / 1000) + " s"
                                              : std::to_string(LockWaitMs) + " ms";
    std::string why =
        busy ? "still locked by another program after " + wait : "cannot be locked: " + reason;
    NoticeHook(Printable(what + ": " + why + "; not saved"));
}

void SetRegistryReadHook(void (*reading)(const std::string& storePath)) { ReadHook = reading; }
void SetRegistryWriteHook(bool (*written)(const std::string& storePath)) { WriteHook = written; }
void SetRegistryChangeHandler(void (*changed)()) { ChangeHandler = changed; }
void RegistryChangedElsewhere() {
    if (ChangeHandler != nullptr) ChangeHandler();
}
void SetRegistryNoticeHook(void (*notice)(const std::string& text)) { NoticeHook = notice; }
void SetRegistryLockWait(int milliseconds) { LockWaitMs = milliseconds; }

RegRead ReadRegStoreFile(const std::string& path, RegStore* store) {
    if (ReadHook != nullptr) ReadHook(path);
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return RegRead::Unreadable;
    StoreLock lock(target, false);
    std::string text;
    return ReadTarget(target, store, &text);
}

RegUpdate UpdateRegStoreFile(const std::string& path,
                             const std::function<bool(RegStore*)>& change) {
    if (ReadHook != nullptr) ReadHook(path);
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return RegUpdate::Unreadable;
    if (!file_calls::CreateFolders(file_calls::FolderOf(target))) return RegUpdate::NoFolder;
    StoreLock lock(target, true);
    RegStore store;
    std::string old;
    RegRead read = ReadTarget(target, &store, &old);
    if (read == RegRead::Unreadable) return RegUpdate::Unreadable;
    bool notAStore = read == RegRead::NotAStore;
    if (!change(&store) && !notAStore) return RegUpdate::Done;
    // Copies that wrote without the lock would race on the new file's name.
    if (lock.Lock().State() != file_calls::LockState::Held) {
        NoticeNotSaved("store '" + path + "'", lock.Lock().State() == file_calls::LockState::Busy,
                       lock.Lock().Reason());
        return RegUpdate::Locked;
    }
    std::string text = FormatRegStore(store);
    if (text.size() > REGISTRY_STORE_LIMIT || !file_calls::MayWrite(target))
        return RegUpdate::WriteFailed;
    // The text that is no store keeps a name of its own before the new store
    // takes its place, so that a store is there at every moment.
    if (notAStore && !file_calls::KeepCopy(target, BackupName(target), old))
        return RegUpdate::WriteFailed;
    if (!file_calls::Replace(target, text)) return RegUpdate::WriteFailed;
    if (WriteHook != nullptr && !WriteHook(path)) return RegUpdate::WriteFailed;
    return RegUpdate::Done;
}

RegStoreHold::RegStoreHold(const std::string& path) {
    if (!file_calls::ResolveLinks(path, &Target)) return;  // every access fails on its own
    Hold& hold = Holds()[Target];
    if (hold.Count++ > 0) return;
    file_calls::CreateFolders(file_calls::FolderOf(Target));  // for the lock file
    hold.Lock = TakeLock(Target, true);
}

RegStoreHold::~RegStoreHold() {
    auto held = Holds().find(Target);
    // As the count goes from 2 to 1 to 0, the last hold erases the entry, and with it the Lock the
    // entry owns.
    if (held == Holds().end() || --held->second.Count > 0) return;
    Holds().erase(held);
}

std::string RegStoreFileProblem(const std::string& path) {
    if (file_calls::NamesFolder(path)) return "names a folder, not a file";
    std::string target;
    if (!file_calls::ResolveLinks(path, &target)) return "too many levels of symbolic links";
    FileReading check = CheckTextFile(target, REGISTRY_STORE_LIMIT, FileKinds::RegularOnly);
    if (check.Result == FileRead::Refused) return check.Problem;
    // A store that a save could not write back is refused now, not at every
    // save. Read without the lock, which would leave a lock file beside what
    // may be refused; a write replaces the file whole.
    RegStore store;
    std::string text;
    if (ReadTarget(target, &store, &text) == RegRead::Done &&
        FormatRegStore(store).size() > REGISTRY_STORE_LIMIT - REGISTRY_SAVE_ROOM)
        return "too full to be saved (its text must stay under " +
               DescribeSize(REGISTRY_STORE_LIMIT - REGISTRY_SAVE_ROOM) + ")";
    return "";
}
