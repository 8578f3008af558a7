#pragma once
// The store file: read under a shared lock, changed under an exclusive lock
// and replaced atomically, so that a crash leaves the old or the new file and
// two running copies do not lose each other's keys.

#include <functional>
#include <optional>
#include <string>

#include "platform/core/reg_store.h"

// A missing file reads as an empty store; nullopt when the file cannot be
// read or parsed.
std::optional<RegStore> ReadRegStoreFile(const std::string& path);

enum class RegUpdate { Done, NoFolder, WriteFailed };

// Creates the missing folders, applies change to the current contents and
// writes them back when change returns true. A file that cannot be parsed is
// first moved aside to a backup beside it (path.bad, path.bad.1 ...) and
// change then starts from an empty store.
RegUpdate UpdateRegStoreFile(const std::string& path, const std::function<bool(RegStore*)>& change);
