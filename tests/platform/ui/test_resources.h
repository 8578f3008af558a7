#pragma once
// Dialogs and a menu bar of the tests' own, registered as a resource set.

#include "platform/resources.h"

constexpr int TEST_MENUBAR = 7518;
constexpr int TEST_MENU_LABEL = 7776;
constexpr int CMD_COUNT = 40001;
constexpr int CMD_NOTE = 40002;
constexpr int CMD_ASK = 40003;
constexpr int CMD_ABOUT = 40004;
constexpr int CMD_SLEEP = 40005;
constexpr int CMD_LINK = 40006;

// Like the game's window: visible, captioned, an OK button in the caption.
const DialogTemplate* GameLikeTemplate();
// Like the About box: a centred static text and a default OK button.
const DialogTemplate* AboutLikeTemplate();
// Registers the set once; safe to call again.
void RegisterTestResources();
