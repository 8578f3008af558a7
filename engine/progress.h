#pragma once
// The highest level reached, kept as the 4-byte binary value "Save" under
// HKEY_CURRENT_USER\Software\Quarndle\Zolt, least significant byte first.

#include <cstdint>

#include "platform/wintypes.h"

// Stores value, or keeps the stored one when that is higher (another copy
// of the game got further); a failure shows its message and is otherwise
// forgotten.
bool SaveProgress(int32_t value);
// The stored value, or -1 when there is none or it cannot be read.
int32_t LoadProgress();
// Names the value the progress is kept in ("Save" unless changed, e.g. by a
// level pack, which keeps its own). name must outlive the run.
void SetProgressValueName(const char* name);

// A 4-byte value lower than the stored one writes the stored one again.
bool WriteProgressValue(const BYTE* data, DWORD size);
bool ReadProgressValue(BYTE* buffer, DWORD size);
