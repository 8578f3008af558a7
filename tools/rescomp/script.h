#pragma once
// What a resource script declares, as the compiler reads it.

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct Key {
    std::string Text;  // empty for a numeric key
    int Id = 0;
};

struct RawResource {
    Key Type, Name;
    std::vector<uint8_t> Data;
};

struct Control {
    std::string ClassName, Text;
    int Id = 0;
    int X = 0, Y = 0, Cx = 0, Cy = 0;
    uint32_t Style = 0;
};

struct Dialog {
    int Id = 0;
    std::string Caption, FontName;
    int X = 0, Y = 0, Cx = 0, Cy = 0;
    uint32_t Style = 0, ExStyle = 0;
    int FontSize = 0;
    std::vector<Control> Controls;
};

struct MenuItem {
    int Id = 0;  // 0: separator
    std::string Text;
};

struct Popup {
    std::string Text;
    std::vector<MenuItem> Items;
};

struct Menu {
    int Id = 0;
    std::vector<Popup> Popups;
};

struct Script {
    std::vector<RawResource> Resources;
    std::vector<std::pair<int, std::string>> Strings;
    std::vector<Dialog> Dialogs;
    std::vector<Menu> Menus;
    std::vector<std::string> Files;  // every file read, for dependency lists
};

// Reads the script at path; files it names are looked up beside it, then in
// each of searchDirs. Throws ScriptError with file:line on any fault.
Script ReadScript(const std::string& path, const std::vector<std::string>& searchDirs);

}  // namespace rc
