#pragma once
// The whole artwork tree: lo/ and hi/ picture sets, zolt.ico (the game's),
// windows/zolt.ico (the Windows program's), desktop/
// (launcher entry and its icons) and web/ (the web app's icons); and the page
// that shows it.

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/text.h"

// Where a picture appears on the contact sheets.
enum class Sheet { Cells, AltCells, Digits, Tools, Labels, Screens };

// One picture of a set: its file in the set's folder, its resource id in
// the low-resolution set (the high set adds 1000) and what it shows.
struct ArtPicture {
    std::string File;
    int Id;
    std::string Shows;
    Sheet Group;
    Canvas Image;
};

// The pictures of one set: k is 1 for low resolution, 2 for high.
std::vector<ArtPicture> DrawSet(int k, const Font& font);

// The file of cell code's picture, or of its alternative (a sunken block,
// the grey empty cell).
std::string CellFile(int code, bool alternative);

// The sizes of the desktop icons.
const std::vector<int>& DesktopIconSizes();
// The sizes of the Windows program's icon (res/art/windows/zolt.ico): each
// one the shell, the task bar and the installer ask for at some scale.
const std::vector<int>& WindowsIconSizes();

// Writes the tree into outDir and, unless pageDir is empty, art.md and its
// pictures into pageDir. Returns false, with a message in error, when the
// font cannot be read or a file cannot be written.
bool GenerateArt(const std::string& outDir, const std::string& pageDir, const std::string& fontPath,
                 std::string& error);
