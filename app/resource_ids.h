#pragma once
// Resource and command ids of the game's dialogs and menu.

constexpr int IDD_PUZZLE_DIALOG = 102;
constexpr int IDR_MAINFRAME = 128;  // icon group
constexpr int IDD_ABOUTBOX = 1517;
constexpr int IDR_MENUBAR = 1518;  // menu and menu-bar template
constexpr int ID_RESTART_LEVEL = 32777;
constexpr int ID_UNDO = 32778;
constexpr int ID_PREVIOUS_LEVEL = 32779;
constexpr int ID_NEXT_LEVEL = 32780;
constexpr int ID_HELP_TEXT = 32781;
constexpr int ID_ABOUT = 32782;
// The page's list of levels: ID_GO_TO_LEVEL + index goes to that level.
constexpr int ID_GO_TO_LEVEL = 32800;
constexpr int ID_GO_TO_LAST_LEVEL = ID_GO_TO_LEVEL + 63;  // as many as LEVEL_COUNT
