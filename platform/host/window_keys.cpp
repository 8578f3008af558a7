#include "platform/host/window_keys.h"

namespace {

bool IsGameKey(UINT key) {
    switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
    case VK_ESCAPE: return true;
    default: return false;
    }
}

}  // namespace

// A letter gives its key, then its character; a held key repeats as on the
// device, but the Menu and a turn happen once a press.
bool QueueWindowKey(UINT key, bool upper, bool repeat) {
    if (key == KEY_MENU || key == KEY_F10 || key == KEY_F9) {
        if (repeat) return false;
        key == KEY_F9 ? QueueRotate() : QueueMenuKey();
        return true;
    }
    if (key >= 'A' && key <= 'Z') {
        QueueKey(key, static_cast<char>(upper ? key : key - 'A' + 'a'), repeat);
        return true;
    }
    if (!IsGameKey(key)) return false;
    QueueKey(key, 0, repeat);
    return true;
}
