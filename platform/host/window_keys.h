#pragma once
// The keyboard of the windowed hosts, in one table (window_keys.cpp): each
// key as each host names it, the modifiers held with it and what it does. A
// host finds the code of the key it was given (the Windows host has it, the
// desktop and the page look up their name with KeyNamed), then
// QueueWindowKey does what the table says. A new key, or a key with Ctrl or
// Shift, is one row of the table.

#include <string_view>

#include "platform/ui/window.h"

constexpr UINT KEY_MENU = 0x5D;
constexpr UINT KEY_F9 = 0x78;
constexpr UINT KEY_F10 = 0x79;

// The modifiers held with a key.
enum KeyModifier : unsigned { NO_MODIFIER = 0, MOD_SHIFT = 1, MOD_CTRL = 2 };
constexpr unsigned HeldModifiers(bool shift, bool ctrl) {
    return (shift ? MOD_SHIFT : NO_MODIFIER) | (ctrl ? MOD_CTRL : NO_MODIFIER);
}

enum class KeyDoes {
    Press,   // the device's own key: queued as it is, a letter with its character
    Menu,    // opens the Menu, as a tap on its button
    Rotate,  // turns the device
};

struct WindowKey {
    UINT Key;             // the system's code: the Windows host's, and what is queued
    const char* Page;     // the browser page's name (KeyboardEvent.code), or null
    const char* Desktop;  // the SDL desktop's name (SDL_GetKeyName), or null
    unsigned Modifiers;
    KeyDoes Does;
    char As = 0;  // Press: the device's letter key the press is instead (small), if any
};

enum class KeyNames { Page, Desktop };
// The code of the key a host names; a name that is one capital letter is that
// letter's key. 0 for a key of no row.
UINT KeyNamed(KeyNames names, std::string_view name);

// The row of a key pressed with modifiers: the one with exactly those, else,
// with Shift held, the one without it (Shift alone gives a letter's capital,
// nothing else). A letter without Ctrl needs no row: it types itself. Null
// when the key is not the program's.
const WindowKey* FindWindowKey(UINT key, unsigned modifiers);

struct KeyPress {
    UINT Key;  // the system's code
    unsigned Modifiers = NO_MODIFIER;
    bool Upper = false;   // a letter's capital: Shift or Caps Lock, not both
    bool Repeat = false;  // the key is held down
};
// Queues what the press does (a held key repeats as on the device, but the
// Menu and a turn happen once a press); true when it queued something.
bool QueueWindowKey(const KeyPress& press);
