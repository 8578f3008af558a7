#pragma once
// The highest level reached, kept as the 4-byte binary value "Save" under
// HKEY_CURRENT_USER\Software\Quarndle\Zolt, least significant byte first.

#include <cstdint>

#include "platform/wintypes.h"

// Stores value; a failure shows its message and is otherwise forgotten.
bool SaveProgress(int32_t value);
// The stored value, or -1 when there is none or it cannot be read.
int32_t LoadProgress();
// Names the value the progress is kept in ("Save" unless changed, e.g. by a
// level pack, which keeps its own). name must outlive the run.
void SetProgressValueName(const char* name);

bool WriteProgressValue(const BYTE* data, DWORD size);
bool ReadProgressValue(BYTE* buffer, DWORD size);
