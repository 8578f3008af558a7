#include "tools/art/generate.h"

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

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

constexpr int ICO_SIZES[] = {64, 32, 16};
constexpr int DESKTOP_ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

struct Labels {
    const char* Name;
    std::vector<std::string> Lines;
};

const Labels LABELS[] = {
    {"help", {"Help"}},
    {"next", {"Next", "Level"}},
    {"prev", {"Previous", "Level"}},
    {"restart", {"Restart", "Level"}},
    {"undo", {"Undo", "Move"}},
};

struct Tools {
    const char* Name;
    Tool Which;
};

const Tools TOOLS[] = {
    {"prev", Tool::Prev}, {"next", Tool::Next}, {"restart", Tool::Restart},
    {"undo", Tool::Undo}, {"help", Tool::Help},
};

class Writer {
public:
    explicit Writer(std::string& error) : Error(error) {}

    bool Put(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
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

// One picture set: TileSize s, scale k of the large pictures.
bool WriteSet(Writer& out, const fs::path& dir, int k, const Font& font) {
    int s = 16 * k;
    bool ok = true;
    for (int d = 0; d < 10 && ok; ++d)
        ok = out.Png(dir / ("digit" + std::to_string(d) + ".png"), DrawDigit(s, d));
    for (int code = 0; code <= ART_WALL && ok; ++code) {
        // The wall is one picture, used on the border and inside alike.
        ok = out.Png(dir / ("tile" + std::to_string(code) + ".png"), DrawTile(s, code, false)) &&
             out.Png(dir / ("alt" + std::to_string(code) + ".png"),
                     DrawTile(s, code, code != ART_WALL));
    }
    for (const Tools& t : TOOLS)
        ok = ok && out.Png(dir / (std::string("icon_") + t.Name + ".png"),
                           DrawToolIcon(s, t.Which, font));
    for (const Labels& l : LABELS)
        ok = ok && out.Png(dir / (std::string("label_") + l.Name + ".png"),
                           DrawLabel(48 * k, 24 * k, l.Lines, font));
    return ok && out.Png(dir / "marker_right.png", DrawMarker(s, true)) &&
           out.Png(dir / "marker_left.png", DrawMarker(s, false)) &&
           out.Png(dir / "title.png", DrawTitle(k, font)) &&
           out.Png(dir / "background.png", DrawBackground(k)) &&
           out.Png(dir / "about_logo.png", DrawAboutLogo(k, font)) &&
           out.Put(dir / "focus_frame.bmp",
                   k == 1 ? EncodeBmp8(DrawFocusFrame(20)) : EncodeBmp32(DrawFocusFrame(40)));
}

bool WriteIcons(Writer& out, const fs::path& root) {
    std::vector<Canvas> ico;
    for (int s : ICO_SIZES) ico.push_back(DrawAppIcon(s));
    if (!out.Put(root / "zolt.ico", EncodeIco(ico))) return false;
    fs::path desktop = root / "desktop";
    std::string entry = DESKTOP_ENTRY;
    if (!out.Put(desktop / "zolt.desktop", std::vector<uint8_t>(entry.begin(), entry.end())))
        return false;
    for (int s : DESKTOP_ICON_SIZES) {
        std::string size = std::to_string(s) + "x" + std::to_string(s);
        if (!out.Png(desktop / "hicolor" / size / "apps" / "zolt.png", DrawAppIcon(s)))
            return false;
    }
    for (const WebIcon& icon : DrawWebIcons())
        if (!out.Png(root / "web" / icon.Name, icon.Picture)) return false;
    return true;
}

}  // namespace

bool GenerateArt(const std::string& outDir, const std::string& fontPath, std::string& error) {
    Font font;
    if (!font.Load(fontPath)) {
        error = "cannot read the font " + fontPath;
        return false;
    }
    Writer out(error);
    fs::path root(outDir);
    return WriteSet(out, root / "lo", 1, font) && WriteSet(out, root / "hi", 2, font) &&
           WriteIcons(out, root);
}
