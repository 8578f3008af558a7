/*
 * Answers the registry calls from one of two places: the system's registry, or a text store file
 * that is read again for each query. SystemStore makes the choice when a key is opened, and a
 * handle with a nonzero System stays with the system's registry from then on. A handle from
 * RegCreateKeyEx may carry a lock, which goes back at the first set that passes its argument
 * checks, or at RegCloseKey. Handles stay in OpenKeys until closed, and the calls look them up
 * there before reading them.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "platform/core/file_calls.h"
#include "platform/core/reg_file.h"
#include "platform/core/system_registry.h"

struct HKEY__ {
    std::string Path;
    uintptr_t System = 0;      // not 0: the system registry holds the values, under this key
    uintptr_t SystemLock = 0;  // a created system key's lock, held as Hold is
    // A created key holds the store's lock until it sets a value or is
    // closed, so that what it reads meanwhile is still there when it writes.
    std::unique_ptr<RegStoreHold> Hold;
    bool Unlocked = false;  // a created system key whose lock was not had: it sets nothing
};

namespace {

// System 0 stands for HKEY_CURRENT_USER in the system registry too. The root is not in OpenKeys,
// so it is neither counted as open nor deleted.
HKEY__ CurrentUserRoot{"HKEY_CURRENT_USER", 0, 0, nullptr, false};
std::set<HKEY> OpenKeys;
std::string StorePath;

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool IsValidKey(HKEY key) { return key == HKEY_CURRENT_USER || OpenKeys.count(key) != 0; }

// Under the root, "Software\A" gives HKEY_CURRENT_USER\Software\A; a null or empty subKey names
// root itself.
std::string SubKeyPath(HKEY root, const char* subKey) {
    return subKey && *subKey ? root->Path + "\\" + subKey : root->Path;
}

// The caller gets a raw pointer that RegCloseKey deletes; a hold passed in moves into the handle.
HKEY OpenHandle(const std::string& path, uintptr_t system = 0, uintptr_t systemLock = 0,
                std::unique_ptr<RegStoreHold> hold = nullptr) {
    HKEY key = new HKEY__{path, system, systemLock, std::move(hold), false};
    OpenKeys.insert(key);
    return key;
}

// A line break would end the key's or the value's line in the store.
bool HasLineBreak(const char* text) { return text && std::strpbrk(text, "\r\n") != nullptr; }

LONG ResultOf(RegUpdate update) {
    switch (update) {
    case RegUpdate::Done: return ERROR_SUCCESS;
    case RegUpdate::NoFolder: return ERROR_PATH_NOT_FOUND;
    case RegUpdate::Unreadable: return ERROR_BADDB;
    case RegUpdate::WriteFailed: return ERROR_WRITE_FAULT;
    case RegUpdate::Locked: return ERROR_LOCK_VIOLATION;
    }
    return ERROR_WRITE_FAULT;
}

// The system's registry holds the values, where there is one, unless a store
// file is named.
const SystemRegistry* SystemStore() {
    return StorePath.empty() && !NonEmptyEnv("ZOLT_STORE") ? TheSystemRegistry() : nullptr;
}

// A created key holds the key's lock as a store file's does.
LONG OpenSystemKey(const SystemRegistry& system, HKEY root, const char* subKey, bool create,
                   HKEY* result, DWORD* disposition) {
    uintptr_t key = 0;
    bool created = false;
    std::string name = subKey ? subKey : "";
    std::string path = SubKeyPath(root, subKey);
    uintptr_t lock = 0;
    bool busy = false;
    if (create) {
        // The lock is asked for before the key is created. Not getting it does not stop the call:
        // the handle is still given, marked Unlocked, so it can be queried but RegSetValueEx
        // refuses it.
        busy = system.LockKey(path, LockWaitFor(path), &lock) != ERROR_SUCCESS;
        LockOutcome(path, busy);
    }
    LONG status = create ? system.CreateKey(root->System, name, &key, &created)
                         : system.OpenKey(root->System, name, &key);
    if (status != ERROR_SUCCESS) {
        // No handle will carry the lock, so it goes back here; it is 0 when the key was only being
        // opened.
        if (lock != 0) system.UnlockKey(lock);
        return status;
    }
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = OpenHandle(path, key, lock);
    (*result)->Unlocked = busy;
    return ERROR_SUCCESS;
}

// Runs after a set and again at close, so the lock is zeroed to be given back once. A nonzero
// SystemLock comes only from OpenSystemKey, so there is a system registry to call.
void ReleaseHolds(HKEY key) {
    key->Hold.reset();
    if (key->SystemLock != 0) TheSystemRegistry()->UnlockKey(key->SystemLock);
    key->SystemLock = 0;
}

}  // namespace

const HKEY HKEY_CURRENT_USER = &CurrentUserRoot;

// Call it before opening keys: a store-file key asks RegistryStorePath again at each query and
// set, so a later change would send it to another file.
void SetRegistryStorePath(const std::string& path) { StorePath = path; }

// The first of these to be set wins: the path from SetRegistryStorePath, ZOLT_STORE, an absolute
// XDG_CONFIG_HOME, the home folder. The result is empty when none gives a place.
std::string RegistryStorePath() {
    if (!StorePath.empty()) return StorePath;
    if (const char* store = NonEmptyEnv("ZOLT_STORE")) return store;
    // A relative base folder is ignored, as the base-directory rules say.
    const char* config = NonEmptyEnv("XDG_CONFIG_HOME");
    if (config && file_calls::IsAbsolute(config)) return std::string(config) + "/zolt/registry.reg";
    std::string home = file_calls::HomeFolder();
    return home.empty() ? "" : home + "/.config/zolt/registry.reg";
}

int OpenRegistryKeyCount() { return static_cast<int>(OpenKeys.size()); }

std::string RegistryStoreProblem() {
    if (SystemStore() != nullptr) return "";
    std::string path = RegistryStorePath();
    return path.empty() ? "no home folder to keep it in (name one with --store FILE)"
                        : RegStoreFileProblem(path);
}

LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, HKEY* result,
                    DWORD* disposition) {
    if (!IsValidKey(root) || !result || HasLineBreak(subKey)) return ERROR_INVALID_PARAMETER;
    if (const SystemRegistry* system = SystemStore())
        return OpenSystemKey(*system, root, subKey, true, result, disposition);
    std::string path = SubKeyPath(root, subKey);
    // Taken before the update and moved into the handle at the end; when the update fails, the
    // early return drops it.
    auto hold = std::make_unique<RegStoreHold>(RegistryStorePath());
    bool existed = false;
    // The key is looked for and added in one callback on the same store, so the disposition
    // matches what was there. The callback returns false when it left the store unchanged.
    LONG opened = ResultOf(UpdateRegStoreFile(RegistryStorePath(), [&](RegStore* store) {
        existed = store->HasKey(path);
        if (!existed) store->FindOrAddKey(path);
        return !existed;
    }));
    if (opened != ERROR_SUCCESS) return opened;
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = OpenHandle(path, 0, 0, std::move(hold));
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD, REGSAM, HKEY* result) {
    if (!IsValidKey(root) || !result) return ERROR_INVALID_PARAMETER;
    if (const SystemRegistry* system = SystemStore())
        return OpenSystemKey(*system, root, subKey, false, result, nullptr);
    std::string path = SubKeyPath(root, subKey);
    RegStore store;
    if (ReadRegStoreFile(RegistryStorePath(), &store) != RegRead::Done) return ERROR_BADDB;
    if (!store.HasKey(path)) return ERROR_FILE_NOT_FOUND;
    *result = OpenHandle(path);
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data,
                   DWORD size) {
    if (key == HKEY_CURRENT_USER || !IsValidKey(key)) return ERROR_INVALID_HANDLE;
    if ((!data && size) || HasLineBreak(valueName)) return ERROR_INVALID_PARAMETER;
    LONG result = ERROR_SUCCESS;
    if (key->System && key->Unlocked) {
        NoticeNotSaved("registry key '" + key->Path + "'", true, "");
        result = ERROR_LOCK_VIOLATION;
    } else if (key->System) {
        result = TheSystemRegistry()->SetValue(key->System, valueName ? valueName : "", type, data,
                                               size);
    } else {
        RegValue value{valueName ? valueName : "", type, {}};
        if (size) value.Data.assign(data, data + size);
        result = ResultOf(UpdateRegStoreFile(RegistryStorePath(), [&](RegStore* store) {
            store->SetValue(key->Path, value);
            return true;
        }));
    }
    // Given back after a failed set too. Later sets through the same handle run without it.
    ReleaseHolds(key);
    return result;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                     DWORD* size) {
    if (key == HKEY_CURRENT_USER || !IsValidKey(key)) return ERROR_INVALID_HANDLE;
    if (data && !size) return ERROR_INVALID_PARAMETER;
    if (key->System)
        return TheSystemRegistry()->QueryValue(key->System, valueName ? valueName : "", type, data,
                                               size);
    RegStore store;
    if (ReadRegStoreFile(RegistryStorePath(), &store) != RegRead::Done) return ERROR_BADDB;
    const RegValue* value = store.FindValue(key->Path, valueName ? valueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (type) *type = value->Type;
    DWORD needed = static_cast<DWORD>(value->Data.size());
    // For an 8-byte value, null data gives success and *size 8; a 4-byte buffer gets no bytes,
    // *size 8 and ERROR_MORE_DATA. The caller's *size has to be compared before it is overwritten
    // below.
    bool fits = !data || *size >= needed;
    if (data && fits && needed) std::memcpy(data, value->Data.data(), needed);
    if (size) *size = needed;
    return fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LONG RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    // Erased before anything is read through key, so closing a handle a second time gives
    // ERROR_INVALID_HANDLE.
    if (!OpenKeys.erase(key)) return ERROR_INVALID_HANDLE;
    ReleaseHolds(key);
    if (key->System) TheSystemRegistry()->CloseKey(key->System);
    delete key;
    return ERROR_SUCCESS;
}
