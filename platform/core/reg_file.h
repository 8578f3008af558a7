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

enum class RegUpdate { Done, NoFolder, Unreadable, WriteFailed };

// Creates the missing folders, applies change to the current contents and
// writes them back when change returns true. Text that is not a store is
// first moved aside to a backup beside it (path.bad, path.bad.1 ...) and
// change then starts from an empty store; a file that cannot be read is left
// alone and the update fails. So does one that may not be written (a
// read-only file) when there is something to write.
RegUpdate UpdateRegStoreFile(const std::string& path, const std::function<bool(RegStore*)>& change);

// Holds the store's exclusive lock while it lives. Every access this process
// makes to the store meanwhile goes ahead under it instead of waiting for it,
// so a read-modify-write spread over several calls is one change to other
// copies. Holds of the same store nest.
class RegStoreHold {
public:
    explicit RegStoreHold(const std::string& path);
    ~RegStoreHold();
    RegStoreHold(const RegStoreHold&) = delete;
    RegStoreHold& operator=(const RegStoreHold&) = delete;

private:
    std::string Target;
};

// Why path can be no store at all (a directory, another kind of file, a file
// over the limit); empty when it can be, or does not exist yet.
std::string RegStoreFileProblem(const std::string& path);
