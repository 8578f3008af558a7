/*
 * Turns a key press into the call that queues it, by way of one constant table. A name can first
 * be looked up for its code; the press then finds its row by code and modifiers, and the row's
 * action picks the call. The table is searched from the top and the first match wins, so of the
 * two rows for VK_RETURN the second serves only its names.
 */
#include "platform/host/window_keys.h"

namespace {

// Every key of the windowed hosts but the letters, which type themselves.
constexpr WindowKey WINDOW_KEYS[] = {
    // code     the page's name  the desktop's    held with    does
    {VK_SPACE, "Space", "Space", NO_MODIFIER, KeyDoes::Press},
    {VK_LEFT, "ArrowLeft", "Left", NO_MODIFIER, KeyDoes::Press},
    {VK_RIGHT, "ArrowRight", "Right", NO_MODIFIER, KeyDoes::Press},
    {VK_UP, "ArrowUp", "Up", NO_MODIFIER, KeyDoes::Press},
    {VK_DOWN, "ArrowDown", "Down", NO_MODIFIER, KeyDoes::Press},
    {VK_RETURN, "Enter", "Return", NO_MODIFIER, KeyDoes::Press},
    {VK_RETURN, "NumpadEnter", "Keypad Enter", NO_MODIFIER, KeyDoes::Press},
    {VK_ESCAPE, "Escape", "Escape", NO_MODIFIER, KeyDoes::Press},
    {KEY_MENU, "ContextMenu", "Application", NO_MODIFIER, KeyDoes::Menu},
    {KEY_MENU, nullptr, "Menu", NO_MODIFIER, KeyDoes::Menu},
    {KEY_F10, "F10", "F10", NO_MODIFIER, KeyDoes::Menu},
    {KEY_F9, "F9", "F9", NO_MODIFIER, KeyDoes::Rotate},
    // The windowed hosts' undo and redo, as the device's letters U and Y.
    {'Z', nullptr, nullptr, MOD_CTRL, KeyDoes::Press, 'u'},
    {'Y', nullptr, nullptr, MOD_CTRL, KeyDoes::Press, 'y'},
    {'Z', nullptr, nullptr, MOD_CTRL | MOD_SHIFT, KeyDoes::Press, 'y'},
};

// Shared by all the letters, so its Key is 0: the letter has to come from the press, not from the
// row.
constexpr WindowKey LETTER{0, nullptr, nullptr, NO_MODIFIER, KeyDoes::Press};

bool IsLetter(UINT key) { return key >= 'A' && key <= 'Z'; }

const WindowKey* FindExactly(UINT key, unsigned modifiers) {
    for (const WindowKey& row : WINDOW_KEYS)
        if (row.Key == key && row.Modifiers == modifiers) return &row;
    // Ctrl+A has no row and is not a bare letter, so it ends as null.
    return IsLetter(key) && modifiers == NO_MODIFIER ? &LETTER : nullptr;
}

}  // namespace

UINT KeyNamed(KeyNames names, std::string_view name) {
    if (name.size() == 1 && IsLetter(static_cast<unsigned char>(name[0])))
        return static_cast<unsigned char>(name[0]);
    for (const WindowKey& row : WINDOW_KEYS) {
        const char* own = names == KeyNames::Page ? row.Page : row.Desktop;
        // The null check comes first because comparing a string_view with a null pointer is
        // undefined.
        if (own != nullptr && name == own) return row.Key;
    }
    return 0;
}

const WindowKey* FindWindowKey(UINT key, unsigned modifiers) {
    const WindowKey* row = FindExactly(key, modifiers);
    // Ctrl+Shift+Y has no row and falls back to Ctrl+Y; Ctrl+Shift+Z has its own, so it does not
    // become Ctrl+Z.
    if (row == nullptr && (modifiers & MOD_SHIFT) != 0)
        row = FindExactly(key, modifiers & ~MOD_SHIFT);
    return row;
}

bool QueueWindowKey(const KeyPress& press) {
    const WindowKey* row = FindWindowKey(press.Key, press.Modifiers);
    if (row == nullptr) return false;
    switch (row->Does) {
    case KeyDoes::Press: {
        if (row->As != 0) {
            // For Ctrl+Z, 'u' - 'a' + 'A' gives the code 'U', queued with the small 'u' whatever
            // Upper says.
            QueueKey(static_cast<UINT>(row->As - 'a' + 'A'), row->As, press.Repeat);
            return true;
        }
        UINT key = press.Key;
        // Letter codes are capitals, so 'Q' without Upper becomes 'q'; other keys carry 0.
        char letter = IsLetter(key) ? static_cast<char>(press.Upper ? key : key - 'A' + 'a') : 0;
        QueueKey(key, letter, press.Repeat);
        return true;
    }
    case KeyDoes::Menu:
        if (press.Repeat) return false;
        QueueMenuKey();
        return true;
    case KeyDoes::Rotate:
        if (press.Repeat) return false;
        QueueRotate();
        return true;
    }
    return false;
}
