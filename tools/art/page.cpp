/*
 * Builds the artwork page in memory: a Markdown text with measured tables, and the PNG contact
 * sheets it links to. DrawArtPage takes the two finished sets, and the text and the sheets are
 * both made from them. For the sheets, pictures are enlarged or recoloured into tiles, grouped in
 * rows and laid out by ContactSheet. For the tables, Find picks pictures by file name and the
 * functions of measure.h supply the numbers. Nothing is written to disk here; the caller saves the
 * returned bytes.
 */
#include "tools/art/page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/art/blocks.h"
#include "tools/art/colour.h"
#include "tools/art/measure.h"
#include "tools/art/pictures.h"
#include "tools/art/screens.h"
#include "tools/art/writers.h"

namespace {

constexpr Rgb PAPER{176, 176, 176};
constexpr Rgb CAPTION{20, 20, 20};
constexpr int GAP = 16, CAPTION_HEIGHT = 20;
constexpr double CAPTION_PX = 12;

struct Tile {
    Canvas Image;
    std::string Caption;
};
// Tiles in a row, and what the row shows, set to the left of it.
struct Row {
    std::vector<Tile> Tiles;
    std::string Heading;
};

// Whole-number division repeats each source pixel as an f by f square, so edges stay crisp: with f
// = 4, columns 0 to 3 all read source column 0.
Canvas Enlarge(const Canvas& c, int f) {
    Canvas big(c.Width() * f, c.Height() * f);
    for (int y = 0; y < big.Height(); ++y)
        for (int x = 0; x < big.Width(); ++x) big.Blend(x, y, c.At(x / f, y / f), 1);
    return big;
}

// Works on the picture at its own size. VisionSheet enlarges the result afterwards, so each source
// pixel is simulated once and not sixteen times.
Canvas Simulated(const Canvas& c, Vision v) {
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) out.Blend(x, y, Simulate(c.At(x, y), v), 1);
    return out;
}

// Rows of pictures on a light grey sheet, each with its caption under it (a
// row without captions leaves no room for them) and the rows' headings in a
// column of their own on the left; a row wraps where it would pass maxWidth.
Canvas ContactSheet(const std::vector<Row>& rows, int maxWidth, const Font& font) {
    // Layout comes first and drawing second, because the size of the sheet is known only once
    // everything has a place. The pointers lead into rows, which must stay unchanged until the
    // drawing is done.
    struct Placed {
        const Tile* T;
        int X, Y;
    };
    struct Heading {
        const std::string* Text;
        int Y;
    };
    std::vector<Placed> placed;
    std::vector<Heading> headings;
    double headingWidth = 0;
    for (const Row& row : rows)
        headingWidth = std::max(headingWidth, font.Width(row.Heading, CAPTION_PX));
    // Without headings the pictures start at 16. A widest heading of 100.3 pixels is rounded up to
    // 101 and gives 16 + 101 + 16 = 133.
    int left = GAP + (headingWidth > 0 ? static_cast<int>(std::ceil(headingWidth)) + GAP : 0);
    int width = 0, y = GAP;
    for (const Row& row : rows) {
        // One caption is enough to reserve the strip under every line of this row.
        bool captioned = std::any_of(row.Tiles.begin(), row.Tiles.end(),
                                     [](const Tile& t) { return !t.Caption.empty(); });
        int below = captioned ? CAPTION_HEIGHT : 0;
        int x = left, tallest = 0;
        for (const Tile& t : row.Tiles) {
            // Testing x > left keeps a picture wider than the sheet from wrapping away from an
            // empty line; it is placed there and widens the sheet. For the small set's labels, 192
            // pixels wide when enlarged, maxWidth is 5 * (192 + 16) + 16 = 1056. The fifth starts
            // at 848 and needs 848 + 192 + 16 = 1056, which just fits, while a sixth would wrap.
            if (x > left && x + t.Image.Width() + GAP > maxWidth) {
                y += tallest + below + GAP;
                x = left;
                tallest = 0;
            }
            placed.push_back({&t, x, y});
            x += t.Image.Width() + GAP;
            // x already includes the gap after the picture, so the widest line brings its own
            // right margin. The gap added to y after each row does the same for the bottom.
            width = std::max(width, x);
            tallest = std::max(tallest, t.Image.Height());
        }
        // Beside the row's last line, where it wraps.
        if (!row.Heading.empty()) headings.push_back({&row.Heading, y + tallest / 2});
        y += tallest + below + GAP;
    }
    Canvas sheet(width, y, PAPER);
    for (const Placed& p : placed) {
        const Canvas& img = p.T->Image;
        Paste(sheet, img, p.X, p.Y);
        // Placed 14 pixels below the picture, 6 short of the end of the caption strip, and centred
        // on the picture's width, so a long caption may reach out on both sides.
        font.DrawCentred(sheet, p.T->Caption, p.X + img.Width() / 2.0,
                         p.Y + img.Height() + CAPTION_HEIGHT - 6, CAPTION_PX, Solid(CAPTION));
    }
    // h.Y is the middle of the tallest picture in the row's last line. Adding half the height of a
    // capital centres the text on it, and rounding keeps it on whole pixels.
    for (const Heading& h : headings)
        font.Draw(sheet, *h.Text, GAP, std::round(h.Y + font.CapHeight(CAPTION_PX) / 2), CAPTION_PX,
                  Solid(CAPTION));
    return sheet;
}

// Pictures carry the low set's id in both sets, so the high set's captions are worked out here:
// 150 becomes 1150.
int IdIn(const ArtPicture& p, int k) { return p.Id + (k == 2 ? 1000 : 0); }

// The pieces of a set (cells, digits, tools, labels) or its screens, enlarged f times.
Canvas SetSheet(const std::vector<ArtPicture>& set, int k, int f, bool screens, const Font& font) {
    std::vector<Row> rows;
    // The starting value equals Sheet::Cells, the group that comes first in a set. The test of
    // rows.empty() below is therefore what opens the first row, before rows.back() is used.
    Sheet last{};
    for (const ArtPicture& p : set) {
        if ((p.Group == Sheet::Screens) != screens) continue;
        // Compares with the previous picture only, so a group makes one row as long as its
        // pictures stand together in the set.
        if (rows.empty() || p.Group != last) rows.emplace_back();
        last = p.Group;
        rows.back().Tiles.push_back({Enlarge(p.Image, f), std::to_string(IdIn(p, k))});
    }
    // Five labels to a row; the ten cells of a kind fit in it too.
    int width = screens ? 1 << 16 : 5 * (48 * k * f + GAP) + GAP;
    // Ten cells of the small set, enlarged to 64 pixels, need 10 * (64 + 16) + 16 = 816 of the
    // 1056 available. Screens get a limit so large that they stay on one line.
    return ContactSheet(rows, width, font);
}

// The file must be in the set, since the search result is used as it stands. The reference points
// into the set and lasts only as long as the set does.
const ArtPicture& Find(const std::vector<ArtPicture>& set, const std::string& file) {
    return *std::find_if(set.begin(), set.end(),
                         [&file](const ArtPicture& p) { return p.File == file; });
}

// The eight blocks, raised and sunken, under each vision.
Canvas VisionSheet(const std::vector<ArtPicture>& lo, const Font& font) {
    std::vector<Row> rows;
    // Each vision gives two rows, raised above sunken, so the two forms of a colour stand in the
    // same column. The empty captions leave no strip beneath the rows.
    for (Vision v : VISIONS)
        for (bool sunken : {false, true}) {
            rows.push_back({{}, std::string(VisionName(v)) + (sunken ? ", sunken" : "")});
            for (int colour = 1; colour <= ART_COLOURS; ++colour) {
                const Canvas& tile = Find(lo, CellFile(colour, sunken)).Image;
                rows.back().Tiles.push_back({Enlarge(Simulated(tile, v), 4), ""});
            }
        }
    return ContactSheet(rows, 1 << 16, font);
}

Canvas IconSheet(const Font& font) {
    // The first row shows the icons at their real size. The second is captioned with the size
    // before enlarging, so the tile marked 16 is 64 pixels wide.
    std::vector<Row> rows(2);
    for (int s : DesktopIconSizes()) rows[0].Tiles.push_back({DrawAppIcon(s), std::to_string(s)});
    for (int s : {16, 32}) rows[1].Tiles.push_back({Enlarge(DrawAppIcon(s), 4), std::to_string(s)});
    return ContactSheet(rows, 1 << 16, font);
}

// fmt must contain exactly one conversion, and it must be for a double; whole numbers passed as v
// are converted on the way in. Text beyond 63 characters is cut off.
std::string Format(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Two capital digits for each byte, so {176, 176, 176} gives #B0B0B0.
std::string Hex(Rgb c) {
    std::array<unsigned char, 3> b = ToBytes(c);
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b[0], b[1], b[2]);
    return buf;
}

// Colour codes start at 1 and the vector at 0, so colour c is found at c - 1. The faces are those
// of the raised blocks.
std::vector<Rgb> Faces(const std::vector<ArtPicture>& set) {
    std::vector<Rgb> faces;
    for (int colour = 1; colour <= ART_COLOURS; ++colour)
        faces.push_back(MeasureBlock(Find(set, CellFile(colour, false)).Image).Face);
    return faces;
}

// The face, symbol, lightness and nearest colours are read from the small set's raised blocks. The
// two contrast columns show both sets, and the least contrast is taken over both sets and both
// forms.
std::string ColourTable(const std::vector<ArtPicture>& lo, const std::vector<ArtPicture>& hi) {
    std::string md =
        "| colour | face | symbol | contrast, raised | contrast, sunken | least, any vision | L* |"
        " nearest: normal | protanopia | deuteranopia | tritanopia |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<Rgb> faces = Faces(lo);
    for (int colour = 1; colour <= ART_COLOURS; ++colour) {
        BlockTones raised = MeasureBlock(Find(lo, CellFile(colour, false)).Image);
        md += "| " + std::to_string(colour) + " " + ColourName(colour) + " | `" + Hex(raised.Face) +
              "` | `" + Hex(raised.Symbol) + "` |";
        // Starts above any contrast ratio, which can be 21 at most, so the first comparison
        // replaces it.
        double least = 1 << 16;
        for (bool sunken : {false, true}) {
            std::string cell;
            for (const auto* set : {&lo, &hi}) {
                BlockTones t = MeasureBlock(Find(*set, CellFile(colour, sunken)).Image);
                // An empty cell marks the first set, so the two values read low / high, as in "
                // 4.10 / 4.25".
                cell += (cell.empty() ? " " : " / ") + Format("%.2f", Contrast(t.Face, t.Symbol));
                for (Vision v : VISIONS)
                    least = std::min(least, Contrast(Simulate(t.Face, v), Simulate(t.Symbol, v)));
            }
            md += cell + " |";
        }
        md += Format(" %.2f |", least);
        md += Format(" %.0f |", ToLab(raised.Face).L);
        // The column headings above are fixed text, so VISIONS has to run in their order: normal,
        // protanopia, deuteranopia, tritanopia.
        for (Vision v : VISIONS) {
            // colour - 1 turns the code into an index into faces, and adding 1 to the returned
            // index turns it back into a code for the name.
            Nearest n = NearestColour(faces, colour - 1, v);
            md += " " + std::string(ColourName(static_cast<int>(n.Index) + 1)) +
                  Format(" %.1f |", n.Distance);
        }
        md += "\n";
    }
    return md;
}

std::string Matrices() {
    std::string md;
    for (Vision v : VISIONS) {
        // Normal vision is left out, so the list has a line only for each simulated vision.
        if (v == Vision::Normal) continue;
        md += std::string("- ") + VisionName(v) + ":";
        const double(&m)[3][3] = VisionMatrix(v);
        for (int r = 0; r < 3; ++r) {
            // The semicolon goes before every row but the first, and the inner loop parts the
            // numbers of a row with a space in the same way.
            md += r ? "; " : " ";
            for (int c = 0; c < 3; ++c) md += (c ? " " : "") + Format("%.6f", m[r][c]);
        }
        md += "\n";
    }
    return md;
}

// What the digits, the sunken blocks and the labels of both sets measure.
std::string Figures(const std::vector<ArtPicture>& lo, const std::vector<ArtPicture>& hi) {
    // Sunken, Margin and DimmestFace are running minimums, so they start at or above the largest
    // value expected. Sunken starts at 1 because a share cannot exceed the whole. Each therefore
    // ends as the worst case of its set.
    struct Measures {
        Figure Eight;
        double Sunken = 1;
        int Margin = 1 << 16;
        std::vector<Span> Name;
        double DimmestFace = 1 << 16;
    } m[2];
    // Set k fills m[k - 1], which keeps the low set in the first column of the table.
    for (int k : {1, 2}) {
        const std::vector<ArtPicture>& set = k == 1 ? lo : hi;
        Measures& to = m[k - 1];
        to.Eight = MeasureFigure(Find(set, "digit8.png").Image);
        for (int colour = 1; colour <= ART_COLOURS; ++colour)
            to.Sunken = std::min(
                to.Sunken, ChangedShare(Find(set, CellFile(colour, false)).Image,
                                        Find(set, CellFile(colour, true)).Image, SUNKEN_DELTA));
        // Ink is anything that is not exactly black, so even a faint smoothed edge of a letter
        // counts towards the margin.
        for (const ArtPicture& p : set)
            if (p.Group == Sheet::Labels)
                to.Margin = std::min(to.Margin, InkMargin(p.Image, BLACK));
        // The name is looked for in the columns to the right of the board, whose edge is scaled by
        // k to suit the set.
        to.Name =
            LetterContrasts(Find(set, "background.png").Image, BOARD_RIGHT * k, LETTER_ROWS, BLACK);
        // Worked out for both sets, though the table quotes just the small set's value, in the
        // bound of its last row.
        for (Rgb face : Faces(set))
            to.DimmestFace = std::min(to.DimmestFace, Contrast(face, BLACK));
    }
    // Calls value once for each set, so a row needs one function for both columns. value is auto
    // because each lambda passed in has its own type.
    auto row = [&m](const std::string& what, auto value, const std::string& bound) {
        return "| " + what + " | " + value(m[0]) + " | " + value(m[1]) + " | " + bound + " |\n";
    };
    auto box = [](const Measures& x) {
        // The box is half-open, so plain differences give its size: X0 = 3 and X1 = 13 make 10
        // pixels.
        return std::to_string(x.Eight.X1 - x.Eight.X0) + " x " +
               std::to_string(x.Eight.Y1 - x.Eight.Y0);
    };
    return "| | 16 px cells | 32 px cells | the tests hold |\n|---|---|---|---|\n" +
           row("digit figure, lit pixels", box,
               "one box for all ten; the 1 its right-hand column") +
           row(
               "digit stroke, pixels",
               [](const Measures& x) { return std::to_string(x.Eight.Stroke); },
               "one weight for all ten; 2 or more (4 in the 32 px set)") +
           row(
               "colours in a digit picture",
               [](const Measures& x) { return std::to_string(x.Eight.Colours); },
               "2: black and the lit colour") +
           row(
               "sunken block: pixels changed by a CIEDE2000 of " + Format("%.0f", SUNKEN_DELTA) +
                   " or more, least colour",
               [](const Measures& x) { return Format("%.0f%%", 100 * x.Sunken); },
               Format("%.0f%% or more", 100 * MIN_SUNKEN_SHARE)) +
           row(
               "label: letters from the edge, pixels",
               [](const Measures& x) { return std::to_string(x.Margin); },
               std::to_string(MIN_LABEL_MARGIN) + " or more (" +
                   std::to_string(2 * MIN_LABEL_MARGIN) + " in the 32 px set)") +
           row(
               "name beside the board: contrast of Z / O / L / T on black",
               [](const Measures& x) {
                   std::string out;
                   // Shows the dimmest block of each letter, in the order the letters stand from
                   // top to bottom. The Z / O / L / T in the row's title is fixed text and has to
                   // match that order.
                   for (const Span& letter : x.Name)
                       out += (out.empty() ? "" : " / ") + Format("%.2f", letter.Least);
                   return out;
               },
               Format("%.1f", MIN_NAME_CONTRAST) + ":1 or more, the brightest within " +
                   Format("%.2f", MAX_NAME_SPREAD) +
                   " times the dimmest, all below the dimmest "
                   "block face (" +
                   Format("%.2f", m[0].DimmestFace) + ":1)");
}

// Bounds come from the constants in measure.h and follow them, but the icon sizes, enlargements
// and cell sizes are plain text. A change to WindowsIconSizes or to the zoom of a sheet has to be
// repeated here. The picture links must match the names that DrawArtPage returns.
std::string Markdown(const std::vector<ArtPicture>& lo, const std::vector<ArtPicture>& hi) {
    std::string md =
        "# Artwork\n\n"
        "Every picture of the game is drawn from code by `zolt-art` (`tools/art`). The same run\n"
        "writes this page, its contact sheets and every figure on it, measured from the\n"
        "pictures themselves (`cmake --build build --target regenerate-art`); a test draws it\n"
        "all again and compares the bytes. Captions are resource ids; the 480 x 640 set adds\n"
        "1000 to each.\n\n"
        "## 240 x 320 (16 px cells), enlarged 4 times\n\n"
        "Drawn on their own pixel grid: whole-pixel strokes, no scaled-down detail.\n\n"
        "![The small set](art/lo.png)\n\n"
        "![The small set's screens](art/lo-screens.png)\n\n"
        "## 480 x 640 (32 px cells), actual size\n\n"
        "![The large set](art/hi.png)\n\n"
        "![The large set's screens](art/hi-screens.png)\n\n"
        "## Application icon\n\n"
        "`zolt.ico` holds 64, 32 and 16 pixels, and the Windows program's `windows/zolt.ico` "
        "16, 20, 24, 32, 40, 48, 64 and 256 in 32 bits; the desktop icons come in every size "
        "below. "
        "The 16 and 32 pixel icons are enlarged 4 times on the second row.\n\n"
        "![The application icon](art/icons.png)\n\n"
        "## Block colours\n\n"
        "Each face with its symbol and the symbol's contrast (the accessibility guidelines'\n"
        "ratio; 16 px / 32 px set, then the least of both forms and sets under any vision),\n"
        "the face's CIELAB lightness, and the nearest other face in CIEDE2000 with normal\n"
        "vision and under each simulated one. The tests hold every symbol to a contrast of\n" +
        Format("%.0f", MIN_SYMBOL_CONTRAST) +
        ":1 or more under every vision, and every two faces to " +
        Format("%.0f", MIN_FACE_DISTANCE) +
        " or more\n"
        "apart under each; a CIEDE2000 of about 2 is where a difference starts to show.\n\n" +
        ColourTable(lo, hi) +
        "\n"
        "The eight blocks, raised and sunken, as each vision sees them (16 px set, enlarged 4\n"
        "times):\n\n"
        "![The blocks under each vision](art/vision.png)\n\n"
        "The simulations are those of Machado, Oliveira and Fernandes (2009) at full severity,\n"
        "applied to linear RGB, rows of the matrix separated by semicolons:\n\n" +
        Matrices() +
        "\n"
        "## Measured\n\n" +
        Figures(lo, hi);
    return md;
}

}  // namespace

// lo must be the set drawn with k = 1 and hi the one with k = 2, because the captions and sheet
// widths depend on it. Names are relative to the page's folder. The small set is enlarged 4 times
// and the large one is left as it is, so their cells appear 64 and 32 pixels wide.
std::vector<PageFile> DrawArtPage(const std::vector<ArtPicture>& lo,
                                  const std::vector<ArtPicture>& hi, const Font& font) {
    std::string md = Markdown(lo, hi);
    return {
        {"art.md", std::vector<uint8_t>(md.begin(), md.end())},
        {"art/lo.png", EncodePng(SetSheet(lo, 1, 4, false, font))},
        {"art/lo-screens.png", EncodePng(SetSheet(lo, 1, 4, true, font))},
        {"art/hi.png", EncodePng(SetSheet(hi, 2, 1, false, font))},
        {"art/hi-screens.png", EncodePng(SetSheet(hi, 2, 1, true, font))},
        {"art/icons.png", EncodePng(IconSheet(font))},
        {"art/vision.png", EncodePng(VisionSheet(lo, font))},
    };
}
