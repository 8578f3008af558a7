#include "engine/progress.h"

#include <algorithm>
#include <vector>

#include "engine/gamestate.h"
#include "platform/registry.h"
#include "platform/winbase.h"

namespace {
constexpr const char* PROGRESS_KEY = "Software\\Quarndle\\Zolt";
const char* ProgressValueName = "Save";
const char* BestValueName = "Best";
constexpr DWORD PROGRESS_SIZE = 4;
constexpr DWORD BESTS_SIZE = LEVEL_COUNT;

// What a write keeps of the value stored before it: data is what the game
// wants stored and becomes what is written; stored is what the query found.
using MergeStored = void (*)(const BYTE* stored, BYTE* data, DWORD size);

// Starts at the high byte: 05 01 00 00 gives 0, 0, 1 and then 1 * 256 + 5 = 261.
int32_t Decode(const BYTE* data) {
    uint32_t bits = 0;
    for (DWORD i = PROGRESS_SIZE; i-- > 0;) bits = bits << 8 | data[i];
    return static_cast<int32_t>(bits);
}

// A higher level that another running copy stored is kept.
void KeepHigherLevel(const BYTE* stored, BYTE* data, DWORD size) {
    if (size == PROGRESS_SIZE && Decode(stored) > Decode(data)) std::copy_n(stored, size, data);
}

// Level by level, the better of two bests; 0 is none.
void KeepBetterBests(const BYTE* stored, BYTE* data, DWORD size) {
    for (DWORD i = 0; i < size; ++i)
        if (stored[i] != 0 && (data[i] == 0 || stored[i] < data[i])) data[i] = stored[i];
}

bool QueryValue(HKEY key, const char* name, BYTE* buffer, DWORD size) {
    DWORD type = 0;
    DWORD got = size;
    return RegQueryValueEx(key, name, nullptr, &type, buffer, &got) == ERROR_SUCCESS;
}

// The created key holds the store's lock until the value is set, so what
// another running copy stored meanwhile is merged, not lost. The two boxes
// are the progress's own; tell is false for values the original never had.
bool WriteValue(const char* name, BYTE* data, DWORD size, MergeStored merge, bool tell) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, nullptr, 0, 0, nullptr, &key,
                       &disposition) != ERROR_SUCCESS) {
        if (tell)
            MessageBox(nullptr, "Cannot read values from registry!", "Preferences", MB_ICONERROR);
        return false;
    }
    std::vector<BYTE> stored(size);  // a shorter stored value leaves zeros
    if (QueryValue(key, name, stored.data(), size)) merge(stored.data(), data, size);
    if (RegSetValueEx(key, name, 0, REG_BINARY, data, size) != ERROR_SUCCESS) {
        if (tell) MessageBox(nullptr, "RegSetValueEx Failed", "Couldn't delete value", MB_OK);
        RegCloseKey(key);
        return false;
    }
    RegCloseKey(key);
    return true;
}

bool ReadValue(const char* name, BYTE* buffer, DWORD size) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, PROGRESS_KEY, 0, 0, &key) != ERROR_SUCCESS) return false;
    bool read = QueryValue(key, name, buffer, size);
    RegCloseKey(key);
    return read;
}

}  // namespace

bool WriteProgressValue(const BYTE* data, DWORD size) {
    std::vector<BYTE> value(data, data + size);
    return WriteValue(ProgressValueName, value.data(), size, KeepHigherLevel, true);
}

bool ReadProgressValue(BYTE* buffer, DWORD size) {
    return ReadValue(ProgressValueName, buffer, size);
}

void SetProgressValueName(const char* name) { ProgressValueName = name; }
void SetBestValueName(const char* name) { BestValueName = name; }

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

void LoadBestMoves() {
    Game.BestMoves.fill(0);  // a shorter stored value leaves the rest none
    // A failed query may have written part of the buffer.
    if (!ReadValue(BestValueName, Game.BestMoves.data(), BESTS_SIZE)) Game.BestMoves.fill(0);
}

bool SaveBestMoves(int level, int32_t moves) {
    // A stored progress past the table leaves the game on a level it has none for.
    if (level < 0 || level >= LEVEL_COUNT) return true;
    uint8_t& best = Game.BestMoves[level];
    if (moves < 1 || moves > BEST_MOVES_MAX || (best != 0 && best <= moves)) return true;
    best = static_cast<uint8_t>(moves);
    // No box of its own: the original's boxes stay as they were. A best that
    // cannot be written stays in the run and goes with the next one that can.
    return WriteValue(BestValueName, Game.BestMoves.data(), BESTS_SIZE, KeepBetterBests, false);
}
