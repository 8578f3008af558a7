/*
 * Holds the tests' dialogs, menu and label as constant tables and registers them together as one
 * resource set. The menu bar comes in two halves that share the id TEST_MENUBAR: raw bytes for the
 * bar's button and a template for the items of its popup. Dialog templates are handed out as
 * pointers into the static table, so they stay valid for the whole run.
 */
#include "tests/platform/ui/test_resources.h"

#include "platform/winbase.h"
#include "platform/winuser.h"

namespace {

// Menu 7518, one button: no image, command 32774, enabled, drop-down sized
// to its text, label string 7776, popup 0.
constexpr BYTE MENU_BAR[] = {0x5E, 0x1D, 1, 0,    0xFE, 0xFF, 0x06, 0x80, 4,
                             0,    0x18, 0, 0x60, 0x1E, 0,    0,    0,    0};

const ResourceEntry ENTRIES[] = {
    {{nullptr, 10}, {nullptr, TEST_MENUBAR}, MENU_BAR, sizeof MENU_BAR}};
const StringEntry STRINGS[] = {{TEST_MENU_LABEL, "Menu"}};

const DialogTemplate DIALOGS[] = {
    {7102,
     "Test",
     0,
     0,
     139,
     103,
     WS_VISIBLE | WS_CAPTION | DS_SETFONT,
     WS_EX_CAPTIONOKBTN,
     "System",
     8,
     {}},
    {7517,
     "About",
     0,
     0,
     140,
     156,
     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
     0,
     "System",
     8,
     {{"BUTTON", "OK", IDOK, 43, 129, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
      {"STATIC", "Tester   v1.0\nline two\nline three", -1, 7, 80, 126, 27, SS_CENTER | WS_GROUP}}},
};

// Tests tap rows by position, so adding, removing or moving an item shifts the points they
// compute. The entry without text is the separator.
const MenuTemplate MENUS[] = {{TEST_MENUBAR,
                               {{"Menu",
                                 {{CMD_COUNT, "Count"},
                                  {CMD_NOTE, "Note"},
                                  {CMD_ASK, "Ask"},
                                  {0, nullptr},
                                  {CMD_ABOUT, "About"},
                                  {CMD_SLEEP, "Sleep"},
                                  {CMD_LINK, "Link"}}}}}};

// The counts are written by hand and must follow the arrays above.
const ResourceSet SET = {ENTRIES, 1, STRINGS, 1, DIALOGS, 2, MENUS, 1};

}  // namespace

const DialogTemplate* GameLikeTemplate() { return &DIALOGS[0]; }
const DialogTemplate* AboutLikeTemplate() { return &DIALOGS[1]; }

void RegisterTestResources() {
    // A static local is initialised on the first call only, so every test's UseScreen may call
    // this.
    static bool registered = RegisterResourceSet(&SET);
    (void)registered;
}
