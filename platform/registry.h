#pragma once
// The device registry, kept in a registry-export text file that a person can
// read and edit. A key created with RegCreateKeyEx holds the store's lock
// until it sets a value or is closed: what it queries meanwhile is what it
// overwrites, whatever other running copies do.

#include <cstddef>
#include <string>

#include "platform/wintypes.h"

extern const HKEY HKEY_CURRENT_USER;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Results other than ERROR_SUCCESS.
constexpr LONG ERROR_FILE_NOT_FOUND = 2;  // no such key or value
constexpr LONG ERROR_PATH_NOT_FOUND = 3;  // the store's folder cannot be created
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;     // the store cannot be written
constexpr LONG ERROR_LOCK_VIOLATION = 33;  // the store's lock cannot be had
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;  // the buffer is smaller than the value
constexpr LONG ERROR_BADDB = 1009;     // the store cannot be read or parsed

LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD reserved, char* className, DWORD options,
                    REGSAM access, void* security, HKEY* result, DWORD* disposition);
LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegSetValueEx(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);
LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size);
LONG RegCloseKey(HKEY key);

// The most a store file may hold: far above any real one, and bounds what a
// read takes. A larger file is no store.
constexpr size_t REGISTRY_STORE_LIMIT = size_t{1} << 20;
// The room a store keeps below the limit for the values a save sets: one
// with less is refused before the game starts, not failed at every save.
constexpr size_t REGISTRY_SAVE_ROOM = size_t{4} << 10;

// How long a store access waits for the lock another running program holds
// (theirs take milliseconds) before it gives up: a write then fails, a read
// goes ahead. Changeable for tests.
constexpr int REGISTRY_LOCK_WAIT_MS = 5000;
void SetRegistryLockWait(int milliseconds);

// Where the store lives: the path set here, else $ZOLT_STORE, else
// $XDG_CONFIG_HOME/zolt/registry.reg (~/.config/zolt/registry.reg when unset
// or not absolute, the home from $HOME or the password database); empty when
// there is no home to find.
void SetRegistryStorePath(const std::string& path);
std::string RegistryStorePath();
// Why the store's file cannot be a store at all (a directory, a device, a
// file over the size limit, no home to keep it in); empty when it can be or
// does not exist yet.
std::string RegistryStoreProblem();
// For a host that keeps a copy of the store elsewhere (the page's storage):
// the read hook is called with the store's path before each read of it, so
// that what changed elsewhere reaches the file first; the write hook
// whenever a change has been written to it (and an unreadable file moved
// aside beside it), and returns false when the copy could not be kept, which
// fails the write. Null stops the calls.
void SetRegistryReadHook(void (*reading)(const std::string& storePath));
void SetRegistryWriteHook(bool (*written)(const std::string& storePath));
// The host calls RegistryChangedElsewhere when another program changed the
// store (another tab of the page); the program's handler reads again what it
// keeps of it.
void SetRegistryChangeHandler(void (*changed)());
void RegistryChangedElsewhere();
// Called with a line that says why a write was not made where no message
// box says it (the store's lock could not be had), for the host to show;
// null stops the calls.
void SetRegistryNoticeHook(void (*notice)(const std::string& text));
// Keys opened and not yet closed, for leak checks.
int OpenRegistryKeyCount();
