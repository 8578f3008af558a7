/*
 * Stores one 32-bit number in the registry and reads it back. SaveProgress splits it into bytes
 * for WriteProgressValue, and LoadProgress joins the bytes ReadProgressValue fetched. Both go
 * through the current ProgressValueName, so renaming it redirects later loads and saves alike.
 */
#include "engine/progress.h"

#include "platform/registry.h"
#include "platform/winbase.h"

namespace {
constexpr const char* PROGRESS_KEY = "Software\\Quarndle\\Zolt";
const char* ProgressValueName = "Save";
constexpr DWORD PROGRESS_SIZE = 4;

// Starts at the high byte: 05 01 00 00 gives 0, 0, 1 and then 1 * 256 + 5 = 261.
int32_t Decode(const BYTE* data) {
    uint32_t bits = 0;
    for (DWORD i = PROGRESS_SIZE; i-- > 0;) bits = bits << 8 | data[i];
    return static_cast<int32_t>(bits);
}

bool QueryProgressValue(HKEY key, BYTE* buffer, DWORD size) {
    DWORD type = 0;
    // Carries the buffer size in and the stored size out; a value longer than the buffer makes the
    // query fail.
    DWORD got = size;
    return RegQueryValueEx(key, ProgressValueName, nullptr, &type, buffer, &got) == ERROR_SUCCESS;
}
}  // namespace

bool WriteProgressValue(const BYTE* data, DWORD size) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, nullptr, 0, 0, nullptr, &key,
                       &disposition) != ERROR_SUCCESS) {
        MessageBox(nullptr, "Cannot read values from registry!", "Preferences", MB_ICONERROR);
        return false;
    }
    // The created key holds the store's lock until the value is set, so a
    // higher level that another running copy stored meanwhile is kept.
    BYTE stored[PROGRESS_SIZE] = {};  // a shorter stored value leaves the high bytes zero
    // With 12 stored and 9 to save, data is pointed at the stored bytes and 12 is written again.
    // An old value that cannot be read is replaced.
    if (size == PROGRESS_SIZE && QueryProgressValue(key, stored, size) &&
        Decode(stored) > Decode(data))
        data = stored;
    if (RegSetValueEx(key, ProgressValueName, 0, REG_BINARY, data, size) != ERROR_SUCCESS) {
        MessageBox(nullptr, "RegSetValueEx Failed", "Couldn't delete value", MB_OK);
        RegCloseKey(key);
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool ReadProgressValue(BYTE* buffer, DWORD size) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, 0, &key) != ERROR_SUCCESS) return false;
    bool read = QueryProgressValue(key, buffer, size);
    RegCloseKey(key);
    return read;
}

void SetProgressValueName(const char* name) { ProgressValueName = name; }

bool SaveProgress(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    BYTE data[PROGRESS_SIZE];
    for (DWORD i = 0; i < PROGRESS_SIZE; ++i) data[i] = static_cast<BYTE>(bits >> (8 * i));
    return WriteProgressValue(data, PROGRESS_SIZE);
}

int32_t LoadProgress() {
    BYTE data[PROGRESS_SIZE] = {};  // a shorter stored value leaves the high bytes zero
    // -1 keeps a failed read distinct from a saved 0.
    if (!ReadProgressValue(data, PROGRESS_SIZE)) return -1;
    return Decode(data);
}
