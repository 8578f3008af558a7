// The system's registry over the Windows API. This file sees the system's
// headers and none of the platform's.

#include <windows.h>

#include <algorithm>

#include "platform/core/system_registry.h"
#include "platform/core/win32/utf16.h"

namespace {

HKEY KeyOf(uintptr_t key) { return key == 0 ? HKEY_CURRENT_USER : reinterpret_cast<HKEY>(key); }

long CreateKey(uintptr_t parent, const std::string& subKey, uintptr_t* key, bool* created) {
    HKEY opened = nullptr;
    DWORD disposition = 0;
    LSTATUS status = RegCreateKeyExW(KeyOf(parent), Utf16(subKey).c_str(), 0, nullptr, 0,
                                     KEY_READ | KEY_WRITE, nullptr, &opened, &disposition);
    if (status != ERROR_SUCCESS) return status;
    *key = reinterpret_cast<uintptr_t>(opened);
    *created = disposition == REG_CREATED_NEW_KEY;
    return ERROR_SUCCESS;
}

// For writing too where the user may, as the platform's keys are.
long OpenKey(uintptr_t parent, const std::string& subKey, uintptr_t* key) {
    HKEY opened = nullptr;
    std::wstring name = Utf16(subKey);
    LSTATUS status = RegOpenKeyExW(KeyOf(parent), name.c_str(), 0, KEY_READ | KEY_WRITE, &opened);
    if (status == ERROR_ACCESS_DENIED)
        status = RegOpenKeyExW(KeyOf(parent), name.c_str(), 0, KEY_READ, &opened);
    if (status == ERROR_SUCCESS) *key = reinterpret_cast<uintptr_t>(opened);
    return status;
}

long SetValue(uintptr_t key, const std::string& name, uint32_t type, const uint8_t* data,
              uint32_t size) {
    return RegSetValueExW(KeyOf(key), Utf16(name).c_str(), 0, type, data, size);
}

long QueryValue(uintptr_t key, const std::string& name, uint32_t* type, uint8_t* data,
                uint32_t* size) {
    DWORD kind = 0;
    DWORD bytes = size != nullptr ? *size : 0;
    LSTATUS status = RegQueryValueExW(KeyOf(key), Utf16(name).c_str(), nullptr, &kind, data,
                                      size != nullptr ? &bytes : nullptr);
    if (type != nullptr && (status == ERROR_SUCCESS || status == ERROR_MORE_DATA)) *type = kind;
    if (size != nullptr && (status == ERROR_SUCCESS || status == ERROR_MORE_DATA)) *size = bytes;
    return status;
}

void CloseKey(uintptr_t key) { RegCloseKey(KeyOf(key)); }

// A mutex of the user's session named after the key. It counts the holds of
// one thread, and one whose program died is given to the next.
long LockKey(const std::string& path, int waitMs, uintptr_t* lock) {
    std::string name = "Local\\" + path;
    std::replace(name.begin() + 6, name.end(), '\\', '/');  // no \ after the namespace
    HANDLE mutex = CreateMutexW(nullptr, FALSE, Utf16(name).c_str());
    if (mutex == nullptr) return static_cast<long>(GetLastError());
    DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(waitMs));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
        *lock = reinterpret_cast<uintptr_t>(mutex);
        return ERROR_SUCCESS;
    }
    CloseHandle(mutex);
    return waited == WAIT_TIMEOUT ? ERROR_TIMEOUT : static_cast<long>(GetLastError());
}

void UnlockKey(uintptr_t lock) {
    HANDLE mutex = reinterpret_cast<HANDLE>(lock);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

constexpr SystemRegistry WINDOWS_REGISTRY{CreateKey, OpenKey, SetValue, QueryValue,
                                          CloseKey,  LockKey, UnlockKey};

}  // namespace

const SystemRegistry* TheSystemRegistry() { return &WINDOWS_REGISTRY; }
