#pragma once
// The keyboard for the windowed hosts, in the system's key codes: the game's
// keys and letters as on the device, the menu key and F10 for a tap on the
// Menu button, F9 to turn the device.

#include "platform/ui/window.h"

constexpr UINT KEY_MENU = 0x5D;
constexpr UINT KEY_F9 = 0x78;
constexpr UINT KEY_F10 = 0x79;

// Queues what a press of key does (upper: a letter's capital; repeat: the key
// is held); true when it queued something.
bool QueueWindowKey(UINT key, bool upper, bool repeat);
