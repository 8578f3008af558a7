#pragma once
// The program's resources, compiled from res/zolt.rc into the binary at build
// time. Numeric ids and types; named types and names are strings.

#include <vector>

#include "platform/wintypes.h"

// Standard resource types, as the integer-resource form the lookups take.
inline const char* MAKEINTRESOURCE(int id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(const char* p) { return reinterpret_cast<uintptr_t>(p) < 0x10000; }
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

HINSTANCE AfxGetResourceHandle();  // the program's own module
HRSRC FindResource(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);  // 0 for a null resource
void* LockResource(HGLOBAL data);
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
HICON LoadIcon(HINSTANCE module, const char* name);
int LoadString(HINSTANCE module, UINT id, char* buffer, int bufferSize);

// Dialog and menu templates, kept structured rather than as binary records.
struct DialogItemTemplate {
    const char* ClassName;  // "BUTTON", "STATIC"
    const char* Text;
    int Id;
    int X, Y, Cx, Cy;  // dialog units
    DWORD Style;
};
struct DialogTemplate {
    int Id;
    const char* Caption;
    int X, Y, Cx, Cy;  // dialog units
    DWORD Style;
    DWORD ExStyle;
    const char* FontName;
    int FontSize;
    std::vector<DialogItemTemplate> Items;
};
struct MenuItemTemplate {
    int Id;  // 0 for a separator
    const char* Text;
};
struct MenuPopupTemplate {
    const char* Text;
    std::vector<MenuItemTemplate> Items;
};
struct MenuTemplate {
    int Id;
    std::vector<MenuPopupTemplate> Popups;
};
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);

// Icon images (RGBA, largest first) of an icon group, for hosts.
struct IconImage {
    int Width, Height;
    std::vector<uint32_t> Pixels;  // 0xAARRGGBB
};
std::vector<IconImage> IconGroupImages(int id);
