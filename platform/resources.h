#pragma once
// The program's resources, compiled from res/zolt.rc into the binary at build
// time. Numeric ids and types; named types and names are strings.

#include <cstddef>
#include <vector>

#include "platform/wintypes.h"

// Standard resource types, as the integer-resource form the lookups take.
inline const char* MAKEINTRESOURCE(int id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}
inline bool IS_INTRESOURCE(const char* p) { return reinterpret_cast<uintptr_t>(p) < 0x10000; }
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

HINSTANCE AfxGetResourceHandle();  // the program's own module
// Every lookup searches the program's resources whatever module it is given.
// Named types and names compare without regard to case; "#130" names id 130.
HRSRC FindResource(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);  // 0 for a null resource
void* LockResource(HGLOBAL data);
// A colour bitmap from a bitmap resource of 8 (palette), 24 or 32 bits per pixel.
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
// The icon group of that name; null when there is none. Nothing to free.
HICON LoadIcon(HINSTANCE module, const char* name);
// Copies the string (cut to bufferSize - 1) with its NUL; returns its length,
// 0 when there is no such string.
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
std::vector<IconImage> IconImages(HICON icon);

// A compiled resource set, as the resource compiler emits it. A numeric type or
// name has Text null; a named one has Id 0.
struct ResourceKey {
    const char* Text;
    int Id;
};
struct ResourceEntry {
    ResourceKey Type;
    ResourceKey Name;
    const BYTE* Data;
    DWORD Size;
};
struct StringEntry {
    UINT Id;
    const char* Text;
};
struct ResourceSet {
    const ResourceEntry* Entries;
    size_t EntryCount;
    const StringEntry* Strings;
    size_t StringCount;
    const DialogTemplate* Dialogs;
    size_t DialogCount;
    const MenuTemplate* Menus;
    size_t MenuCount;
};
// The generated source of a resource script registers its set while the
// program starts; lookups search the sets in the order they were registered.
bool RegisterResourceSet(const ResourceSet* set);
// Registers, after the sets compiled in, the resources of a pack read at run
// time (the resource compiler's --pack: a set of pictures a page fetched),
// keeping a copy of its bytes. False, with nothing registered, when bytes is
// not a whole pack.
bool RegisterResourcePack(const BYTE* bytes, size_t size);
