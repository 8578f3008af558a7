/*
 * Draws both picture sets and the icons, writes them as a tree of files, and then, if asked,
 * writes the page that shows them. GenerateArt loads the font first because the sets and the page
 * need it, and draws both sets in full before the first file is written. The same sets in memory
 * then go to DrawArtPage, so the page measures the pictures that were just saved. Each file passes
 * through Writer, which makes its folder and puts a failure in the caller's error string, while
 * the functions above it just return false. Files written before a failure stay on disk.
 */
#include "tools/art/generate.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/art/blocks.h"
#include "tools/art/page.h"
#include "tools/art/pictures.h"
#include "tools/art/screens.h"
#include "tools/art/web_icons.h"
#include "tools/art/writers.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* DESKTOP_ENTRY =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=Zolt\n"
    "GenericName=Sliding-block puzzle\n"
    "Comment=Slide the blocks, let them fall and clear the board\n"
    "Exec=zolt\n"
    "Icon=zolt\n"
    "Terminal=false\n"
    "Categories=Game;LogicGame;\n"
    "Keywords=puzzle;blocks;\n";

struct Label {
    const char* Name;
    int Id;
    LabelLines Lines;
};

// LABELS and TOOLS share their five names, and the prefixes "label_" and "icon_" keep the files
// apart. The ids have to differ across both tables, since both kinds of picture go into one set.
const Label LABELS[] = {
    {"help", 509, {"Help"}},
    {"next", 510, {"Next", "Level"}},
    {"prev", 511, {"Previous", "Level"}},
    {"restart", 512, {"Restart", "Level"}},
    {"undo", 513, {"Undo", "Move"}},
};

struct ToolEntry {
    const char* Name;
    int Id;
    Tool Which;
};

const ToolEntry TOOLS[] = {
    {"restart", 506, Tool::Restart}, {"undo", 508, Tool::Undo}, {"prev", 500, Tool::Prev},
    {"next", 502, Tool::Next},       {"help", 503, Tool::Help},
};

// Holds a reference to the caller's error string, which must outlive it, and changes the string
// only when a write fails.
class Writer {
public:
    explicit Writer(std::string& error) : Error(error) {}

    bool Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // The error code is tested, not the call's result, because create_directories also returns
        // false when the folder already exists.
        if (ec || !WriteFile(path.string(), bytes)) {
            Error = "cannot write " + path.string();
            return false;
        }
        return true;
    }

    bool Png(const fs::path& path, const Canvas& c) { return Put(path, EncodePng(c)); }

private:
    std::string& Error;
};

// The extension picks the format and k the depth of a bitmap: focus_frame.bmp becomes 8-bit in set
// 1 and 32-bit in set 2, while k makes no difference to the other files.
std::vector<uint8_t> Encode(const ArtPicture& p, int k) {
    if (p.File.ends_with(".bmp")) return k == 1 ? EncodeBmp8(p.Image) : EncodeBmp32(p.Image);
    return EncodePng(p.Image);
}

bool WriteIcons(Writer& out, const fs::path& root) {
    std::vector<Canvas> ico;
    for (int s : {64, 32, 16}) ico.push_back(DrawAppIcon(s));
    if (!out.Put(root / "zolt.ico", EncodeIco(ico))) return false;
    std::vector<Canvas> windows;
    for (int s : WindowsIconSizes()) windows.push_back(DrawAppIcon(s));
    if (!out.Put(root / "windows" / "zolt.ico", EncodeIco32(windows))) return false;
    fs::path desktop = root / "desktop";
    // Going through a string gives the text its length, so the terminating zero stays out of the
    // file.
    std::string entry = DESKTOP_ENTRY;
    if (!out.Put(desktop / "zolt.desktop", std::vector<uint8_t>(entry.begin(), entry.end())))
        return false;
    for (int s : DesktopIconSizes()) {
        // Size 48 gives desktop/hicolor/48x48/apps/zolt.png.
        std::string size = std::to_string(s) + "x" + std::to_string(s);
        if (!out.Png(desktop / "hicolor" / size / "apps" / "zolt.png", DrawAppIcon(s)))
            return false;
    }
    for (const WebIcon& icon : DrawWebIcons())
        if (!out.Png(root / "web" / icon.Name, icon.Picture)) return false;
    return true;
}

}  // namespace

// Both sets get the same names and ids, and k scales the sizes: a cell is 16 pixels for k = 1 and
// 32 for k = 2. The pictures of one Sheet group are added in one stretch, because the contact
// sheet starts a new row each time the group changes.
std::vector<ArtPicture> DrawSet(int k, const Font& font) {
    int s = 16 * k;
    std::vector<ArtPicture> set;
    auto add = [&set](std::string file, int id, std::string shows, Sheet group, Canvas image) {
        set.push_back({std::move(file), id, std::move(shows), group, std::move(image)});
    };
    // Code 3 becomes tile3.png with id 153, and alt3.png with id 163 in the next loop. ART_WALL
    // must stay below 10, or the first range of ids would run into the second.
    for (int code = 0; code <= ART_WALL; ++code) {
        std::string what = code == 0          ? "empty cell"
                           : code == ART_WALL ? "wall"
                                              : std::string(ColourName(code)) + " block";
        add(CellFile(code, false), 150 + code, what, Sheet::Cells, DrawTile(s, code, false));
    }
    for (int code = 0; code <= ART_WALL; ++code) {
        std::string what = code == 0          ? "empty cell, grey"
                           : code == ART_WALL ? "interior wall"
                                              : std::string(ColourName(code)) + ", sunken";
        // The wall is one picture, used on the border and inside alike.
        add(CellFile(code, true), 160 + code, what, Sheet::AltCells,
            DrawTile(s, code, code != ART_WALL));
    }
    for (int d = 0; d < 10; ++d)
        add("digit" + std::to_string(d) + ".png", 130 + d, "digit " + std::to_string(d),
            Sheet::Digits, DrawDigit(s, d));
    for (const ToolEntry& t : TOOLS)
        add(std::string("icon_") + t.Name + ".png", t.Id, std::string(t.Name) + " button",
            Sheet::Tools, DrawToolIcon(s, t.Which, font));
    add("marker_right.png", 504, "right marker", Sheet::Tools, DrawMarker(s, true));
    add("marker_left.png", 505, "left marker", Sheet::Tools, DrawMarker(s, false));
    add("focus_frame.bmp", 514, "focus frame", Sheet::Tools, DrawFocusFrame(20 * k));
    // DrawLabels gets the texts in table order, and its results are matched to LABELS by index, so
    // the two orders must agree.
    std::vector<LabelLines> lines;
    for (const Label& l : LABELS) lines.push_back(l.Lines);
    std::vector<Canvas> labels = DrawLabels(48 * k, 24 * k, lines, font);
    for (size_t i = 0; i < labels.size(); ++i)
        add(std::string("label_") + LABELS[i].Name + ".png", LABELS[i].Id,
            std::string(LABELS[i].Name) + " label", Sheet::Labels, std::move(labels[i]));
    add("title.png", 507, "title screen", Sheet::Screens, DrawTitle(k, font));
    add("background.png", 501, "background", Sheet::Screens, DrawBackground(k));
    add("about_logo.png", 515, "About logo", Sheet::Screens, DrawAboutLogo(k, font));
    return set;
}

const std::vector<int>& DesktopIconSizes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    return sizes;
}

const std::vector<int>& WindowsIconSizes() {
    static const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 64, 256};
    return sizes;
}

bool GenerateArt(const std::string& outDir, const std::string& pageDir, const std::string& fontPath,
                 std::string& error) {
    Font font;
    if (!font.Load(fontPath)) {
        error = "cannot read the font " + fontPath;
        return false;
    }
    Writer out(error);
    fs::path root(outDir);
    // Set k sits at index k - 1, and DrawArtPage below relies on the low set coming first.
    std::vector<ArtPicture> sets[2] = {DrawSet(1, font), DrawSet(2, font)};
    for (int k : {1, 2})
        for (const ArtPicture& p : sets[k - 1])
            if (!out.Put(root / (k == 1 ? "lo" : "hi") / p.File, Encode(p, k))) return false;
    if (!WriteIcons(out, root)) return false;
    // The artwork is complete by now, so leaving out the page counts as success.
    if (pageDir.empty()) return true;
    for (const PageFile& f : DrawArtPage(sets[0], sets[1], font))
        if (!out.Put(fs::path(pageDir) / f.Name, f.Bytes)) return false;
    return true;
}

// DrawSet names the pictures with this and the page looks them up with it, so both sides follow a
// change of the pattern.
std::string CellFile(int code, bool alternative) {
    return (alternative ? "alt" : "tile") + std::to_string(code) + ".png";
}
