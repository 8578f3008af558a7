#pragma once
// The system's own registry, on a system that keeps one (Windows), behind
// standard types only: its implementation includes the system's headers,
// whose names (RegCreateKeyEx, HKEY, ERROR_SUCCESS ...) are the platform's
// own as well. Results are the system's error codes, which the platform's
// registry shares; a key is the system's handle, 0 for HKEY_CURRENT_USER.

#include <cstdint>
#include <string>

struct SystemRegistry {
    long (*CreateKey)(uintptr_t parent, const std::string& subKey, uintptr_t* key, bool* created);
    long (*OpenKey)(uintptr_t parent, const std::string& subKey, uintptr_t* key);
    long (*SetValue)(uintptr_t key, const std::string& name, uint32_t type, const uint8_t* data,
                     uint32_t size);
    // As RegQueryValueEx: data may be null to ask for the size.
    long (*QueryValue)(uintptr_t key, const std::string& name, uint32_t* type, uint8_t* data,
                       uint32_t* size);
    void (*CloseKey)(uintptr_t key);
    // Takes the lock that running copies of the program take on the key at
    // path (the platform's path, "HKEY_CURRENT_USER\\Software\\..."), waiting
    // at most waitMs for another's; the system's error code when it could not
    // (ERROR_TIMEOUT for a wait that ran out). The thread that took it gives
    // it back.
    long (*LockKey)(const std::string& path, int waitMs, uintptr_t* lock);
    void (*UnlockKey)(uintptr_t lock);
};

// Null where the system keeps no registry.
const SystemRegistry* TheSystemRegistry();
