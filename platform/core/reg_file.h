#pragma once
// The store file: read under a shared lock, changed under an exclusive lock
// and replaced atomically, so that a crash leaves the old or the new file and
// two running copies do not lose each other's keys. A symlinked store is read
// and written through to its target, in the target's folder, and a store
// keeps its mode. What cannot be read is never replaced.

#include <functional>
#include <string>

#include "platform/core/reg_store.h"

enum class RegRead {
    Done,        // read; a missing or blank file is an empty store
    Unreadable,  // it could not be opened or read, or it is no file a store can be
    NotAStore,   // read, and the text is something else
};

RegRead ReadRegStoreFile(const std::string& path, RegStore* store);

enum class RegUpdate {
    Done,
    NoFolder,
    Unreadable,
    WriteFailed,
    Locked,  // the store's lock could not be had: nothing is written without it
};

// Creates the missing folders, applies change to the current contents and
// writes them back when change returns true, under the store's lock: where
// that cannot be had (another program holds it past the wait, or the lock
// file cannot be opened) nothing is written, and the notice hook says why. Text that is not a store is
// first moved aside to a backup beside it (path.bad, path.bad.1 ...) and
// change then starts from an empty store; a file that cannot be read is left
// alone and the update fails. So does one that may not be written (a
// read-only file) when there is something to write.
RegUpdate UpdateRegStoreFile(const std::string& path, const std::function<bool(RegStore*)>& change);

// Holds the store's exclusive lock while it lives. Every access this process
// makes to the store meanwhile goes ahead under it instead of waiting for it,
// so a read-modify-write spread over several calls is one change to other
// copies; where the lock could not be had, reads go ahead and writes fail.
// Holds of the same store nest.
class RegStoreHold {
public:
    explicit RegStoreHold(const std::string& path);
    ~RegStoreHold();
    RegStoreHold(const RegStoreHold&) = delete;
    RegStoreHold& operator=(const RegStoreHold&) = delete;

private:
    std::string Target;
};

// Locks another program held for a whole wait are tried again without
// waiting until one is had, so that a stuck lock costs one wait and not one
// a call. By name: a store's target or a system registry key's path.
int LockWaitFor(const std::string& name);
void LockOutcome(const std::string& name, bool busy);
// Tells the notice hook that what ("store 'PATH'") was not saved: its lock
// is busy, or cannot be had for reason.
void NoticeNotSaved(const std::string& what, bool busy, const std::string& reason);

// Why path can be no store at all (a folder's name, a directory, another
// kind of file, a file over the limit, a store too full to be saved again);
// empty when it can be, or does not exist yet.
std::string RegStoreFileProblem(const std::string& path);
