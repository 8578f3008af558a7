// The committed artwork is what the generator draws, and every file has the
// size and format the game loads it with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/same_files.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/art/art_files.h"
#include "tools/art/generate.h"

namespace {

const fs::path PAGE = ZOLT_ART_PAGE_DIR;

// Reads a little-endian number, as BMP and ICO files store them, starting from its highest byte:
// 01 02 gives 0x0201, or 513. at() throws past the end, so a short file fails the test.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
    return v;
}

}  // namespace

// Draws everything afresh into a temporary folder and compares in both directions, so a missing, a
// changed and a left-over file each fail.
TEST(Art, CommittedTreeAndPageAreWhatTheGeneratorDraws) {
    TempFolder out("zolt-art");
    std::string error;
    ASSERT_TRUE(GenerateArt((out.Path / "art").string(), (out.Path / "page").string(),
                            ZOLT_ART_FONT, error))
        << error;
    const char* remake = "re-run `zolt-art res/art <font> docs` (cmake target `regenerate-art`)";
    ExpectSameFiles(ReadTree(out.Path / "art"), ReadTree(ART), "the generator", remake);
    // The page's own files in docs/: art.md and the folder of its pictures.
    FileTree page;
    // ReadTree gives paths relative to its root, so "art/" is put back to match the generated page
    // folder. Taking only these files keeps anything else in PAGE from being reported as not made
    // by the generator.
    for (auto& [name, bytes] : ReadTree(PAGE / "art")) page["art/" + name] = bytes;
    page["art.md"] = ReadBytes(PAGE / "art.md");
    ExpectSameFiles(ReadTree(out.Path / "page"), page, "the generator", remake);
}

namespace {

struct Expected {
    std::string Name;
    int W, H;  // low resolution; the high set is twice as large
};

std::vector<Expected> ExpectedPictures() {
    std::vector<Expected> list = {
        {"title", 240, 280},     {"background", 240, 160},  {"about_logo", 240, 71},
        {"icon_prev", 16, 16},   {"icon_next", 16, 16},     {"icon_restart", 16, 16},
        {"icon_undo", 16, 16},   {"icon_help", 16, 16},     {"marker_right", 16, 16},
        {"marker_left", 16, 16}, {"label_help", 48, 24},    {"label_next", 48, 24},
        {"label_prev", 48, 24},  {"label_restart", 48, 24}, {"label_undo", 48, 24},
    };
    // Adds digit0, tile0, alt0 and so on up to alt9: 30 names on top of the 15 above, each looked
    // up in both sets.
    for (int i = 0; i < 10; ++i)
        for (const char* stem : {"digit", "tile", "alt"})
            list.push_back({stem + std::to_string(i), 16, 16});
    return list;
}

// PNG numbers are big-endian, unlike those Le reads: 00 00 01 E0 gives 480. Widening to uint32_t
// before the shift keeps a high first byte out of a signed int's sign bit.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b.at(at)} << 24 | uint32_t{b.at(at + 1)} << 16 | uint32_t{b.at(at + 2)} << 8 |
           b.at(at + 3);
}

bool IsWhite(const uint8_t* px) { return px[0] == 255 && px[1] == 255 && px[2] == 255; }

}  // namespace

TEST(Art, EveryPictureIsEightBitRgbAtItsSize) {
    for (int k : {1, 2})
        for (const Expected& e : ExpectedPictures()) {
            fs::path file = SetDir(k) / (e.Name + ".png");
            std::vector<uint8_t> png = ReadAll(file);
            // The PNG signature takes 8 bytes and the IHDR chunk 25, so a longer file surely has
            // the fixed positions read below: width at 16, height at 20, bit depth at 24, colour
            // type at 25.
            ASSERT_GT(png.size(), 33u) << file;
            EXPECT_EQ(Be32(png, 16), uint32_t(e.W * k)) << file;
            EXPECT_EQ(Be32(png, 20), uint32_t(e.H * k)) << file;
            EXPECT_EQ(png[24], 8) << file << ": bit depth";
            EXPECT_EQ(png[25], 2) << file << ": not plain RGB (colour type 2)";
        }
}

TEST(Art, EmptyCellsArePlainAndTheWallIsOnePicture) {
    for (int k : {1, 2}) {
        for (const auto& cell : {std::pair{"tile0.png", 255}, std::pair{"alt0.png", 242}}) {
            Picture p = Decode(SetDir(k) / cell.first);
            ASSERT_EQ(p.Width, 16 * k);
            int level = cell.second;
            // all_of is true for an empty range, so the width check has to come first to stop a
            // picture that was not read.
            EXPECT_TRUE(std::all_of(p.Rgb.begin(), p.Rgb.end(), [level](uint8_t v) {
                return v == level;
            })) << SetDir(k) / cell.first;
        }
        // Compares the files' bytes, not only their pixels.
        EXPECT_EQ(ReadAll(SetDir(k) / "tile9.png"), ReadAll(SetDir(k) / "alt9.png"));
    }
}

TEST(Art, BackgroundIsBlackWhereTheBoardAndToolRowShowIt) {
    for (int k : {1, 2}) {
        Picture p = Decode(SetDir(k) / "background.png");
        ASSERT_EQ(p.Width, 240 * k);
        bool drawn = false;
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x) {
                const uint8_t* px = p.At(x, y);
                bool black = px[0] == 0 && px[1] == 0 && px[2] == 0;
                // The left 192 of 240 columns (384 of 480 in the large set) must be black, which
                // leaves a margin of 48 * k columns on the right.
                if (x < 192 * k) {
                    ASSERT_TRUE(black) << "background not black at " << x << "," << y;
                }
                // A coloured pixel further left has already ended the test, so drawn can only come
                // from the margin.
                drawn |= !black;
            }
        EXPECT_TRUE(drawn) << "the name is missing from the margin";
    }
}

TEST(Art, DigitsLeaveTheColumnsTheUnitsDigitCovers) {
    // The tens digit sits 2 pixels right of its cell, so the units digit hides
    // its last two columns.
    for (int k : {1, 2})
        for (int d = 0; d < 10; ++d) {
            fs::path file = SetDir(k) / ("digit" + std::to_string(d) + ".png");
            Picture p = Decode(file);
            ASSERT_EQ(p.Width, 16 * k) << file;
            // Checks columns 14 and 15 in the small set, 30 and 31 in the large one. The three
            // channels combined with OR give 0 only when all are black.
            for (int y = 0; y < p.Height; ++y)
                for (int x = p.Width - 2; x < p.Width; ++x)
                    EXPECT_EQ(p.At(x, y)[0] | p.At(x, y)[1] | p.At(x, y)[2], 0)
                        << file << " at " << x << "," << y;
        }
}

TEST(Art, FocusFrameBitmapKeysOnPureWhite) {
    // The small frame has 8 bits per pixel, the large one 32.
    for (auto [k, bits] : {std::pair{1, 8u}, std::pair{2, 32u}}) {
        fs::path file = SetDir(k) / "focus_frame.bmp";
        std::vector<uint8_t> bmp = ReadAll(file);
        // 54 bytes are the BMP file header (14) and info header (40), which hold the fields read
        // below.
        ASSERT_GT(bmp.size(), 54u);
        int side = 20 * k;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
        EXPECT_EQ(Le(bmp, 18, 4), uint32_t(side));
        // A top-down bitmap stores a negative height, which read as unsigned would be a huge
        // number and fail here.
        EXPECT_EQ(Le(bmp, 22, 4), uint32_t(side)) << "rows must be stored bottom-up";
        EXPECT_EQ(Le(bmp, 28, 2), bits);
        EXPECT_EQ(Le(bmp, 30, 4), 0u) << "BI_RGB";
        Picture p = Decode(file);
        ASSERT_EQ(p.Width, side);
        // Brackets only: no light fringe that would show as a halo once white is keyed out.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const uint8_t* px = p.At(x, y);
                int darkest = std::min({px[0], px[1], px[2]});
                // A pixel is either pure white or has at least one channel below 128, so a pale
                // grey such as 240, 240, 240 fails.
                EXPECT_TRUE(IsWhite(px) || darkest < 128) << file << " at " << x << "," << y;
                // Compares each pixel with its partner after a half turn, for example (0, 0) with
                // (19, 19) when side is 20. Only white against not white counts, not the exact
                // colour.
                EXPECT_EQ(IsWhite(px), IsWhite(p.At(side - 1 - x, side - 1 - y)))
                    << "not symmetric";
            }
        EXPECT_FALSE(IsWhite(p.At(0, 0)));
        EXPECT_TRUE(IsWhite(p.At(side / 2, 0))) << "the brackets must leave the edge middles open";
        EXPECT_TRUE(IsWhite(p.At(side / 2, side / 2)));
    }
}

TEST(Art, IconGroupHoldsThreeOpaquePalettisedImages) {
    std::vector<uint8_t> ico = ReadAll(ART / "zolt.ico");
    ASSERT_GT(ico.size(), 6u + 3 * 16);
    EXPECT_EQ(Le(ico, 2, 2), 1u);
    ASSERT_EQ(Le(ico, 4, 2), 3u);
    // The file header takes 6 bytes and each directory entry 16, so the first image starts at 54.
    // The images must then follow one another without gaps.
    uint32_t expectedOffset = 6 + 3 * 16;
    int sizes[3] = {64, 32, 16};
    for (int i = 0; i < 3; ++i) {
        size_t entry = 6 + 16 * i;
        int s = sizes[i];
        EXPECT_EQ(ico[entry], s);
        EXPECT_EQ(ico[entry + 1], s);
        EXPECT_EQ(Le(ico, entry + 6, 2), 8u) << "bits per pixel";
        uint32_t bytes = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
        EXPECT_EQ(offset, expectedOffset);
        // Header, 256-colour palette, index rows, 1-bit mask rows padded to 4 bytes.
        EXPECT_EQ(bytes, 40u + 1024 + s * s + (s + 31) / 32 * 4 * s);
        EXPECT_EQ(Le(ico, offset + 8, 4), uint32_t(2 * s)) << "image and mask height";
        EXPECT_EQ(Le(ico, offset + 14, 2), 8u);
        // The mask is the last part of each image. A set bit would make a pixel transparent, so
        // all zero means opaque.
        std::vector<uint8_t> mask(ico.begin() + offset + bytes - (s + 31) / 32 * 4 * s,
                                  ico.begin() + offset + bytes);
        EXPECT_TRUE(std::all_of(mask.begin(), mask.end(), [](uint8_t b) { return b == 0; }))
            << "icon not opaque";
        // With sizes 64, 32 and 16 the images take 5672, 2216 and 1384 bytes, so the offsets are
        // 54, 5726 and 7942 and the file ends at 9326.
        expectedOffset += bytes;
    }
    EXPECT_EQ(expectedOffset, ico.size());
}

// Windows picks an image of the size it asks for at each scale; each one is
// 32-bit with alpha, the largest a PNG (colour type 6, RGBA).
TEST(Art, WindowsIconHoldsEverySizeInThirtyTwoBitsWithAlpha) {
    std::vector<uint8_t> ico = ReadAll(ART / "windows" / "zolt.ico");
    const std::vector<int>& sizes = WindowsIconSizes();
    ASSERT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
    ASSERT_GT(ico.size(), 6 + 16 * sizes.size());
    ASSERT_EQ(Le(ico, 4, 2), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        size_t entry = 6 + 16 * i;
        uint32_t s = sizes[i], bytes = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
        SCOPED_TRACE(s);
        // The directory has one byte for the width, so 256 is stored as 0.
        EXPECT_EQ(ico[entry], s & 0xFF);
        EXPECT_EQ(Le(ico, entry + 6, 2), 32u) << "bits per pixel";
        // Must hold before the pixel loop below, which indexes the bytes without a bounds check.
        ASSERT_LE(offset + bytes, ico.size());
        if (s == 256) {
            // These are the PNG signature's first bytes, 89 50 4E 47, read as a little-endian
            // number.
            EXPECT_EQ(Le(ico, offset, 4), 0x474E5089u) << "not a PNG";
            EXPECT_EQ(ico.at(offset + 25), 6) << "not RGBA";
            // The PNG image has no bitmap header or mask, so the checks below do not apply to it.
            continue;
        }
        EXPECT_EQ(Le(ico, offset + 4, 4), s);
        EXPECT_EQ(Le(ico, offset + 8, 4), 2 * s) << "image and mask height";
        EXPECT_EQ(Le(ico, offset + 14, 2), 32u);
        // Header, four bytes per pixel and mask, with no palette: size 16 gives 40 + 1024 + 64 =
        // 1128.
        EXPECT_EQ(bytes, 40 + 4 * s * s + (s + 31) / 32 * 4 * s);
        // Pixels start after the 40-byte header, and alpha is the fourth byte of each.
        for (uint32_t p = 0; p < s * s; ++p)
            ASSERT_EQ(ico[offset + 40 + 4 * p + 3], 255) << "pixel " << p << " not opaque";
    }
}

TEST(Art, GeneratorReportsWhatItCannotDo) {
    TempFolder out("zolt-art");
    std::string error;
    EXPECT_FALSE(GenerateArt(out.Path.string(), "", (out.Path / "none.ttf").string(), error));
    EXPECT_NE(error.find("font"), std::string::npos) << error;

    // An ordinary file stands where the generator needs a folder, so writing the pictures must
    // fail.
    fs::path blocked = out.Path / "file";
    std::ofstream(blocked) << "x";
    // Cleared so that the message from the font case cannot satisfy the next check.
    error.clear();
    EXPECT_FALSE(GenerateArt(blocked.string(), "", ZOLT_ART_FONT, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST(Art, WebIconsAreSquareAndTheMaskableKeepsTheIconInItsSafeCircle) {
    for (auto [name, side] : {std::pair{"icon-192.png", 192}, std::pair{"icon-512.png", 512},
                              std::pair{"icon-maskable-512.png", 512}}) {
        Picture p = Decode(ART / "web" / name);
        EXPECT_EQ(p.Width, side) << name;
        EXPECT_EQ(p.Height, side) << name;
    }
    // Outside the circle a launcher may keep, only the page's background;
    // inside it, the icon.
    Picture p = Decode(ART / "web" / "icon-maskable-512.png");
    ASSERT_EQ(p.Width, 512);
    // The corner lies far outside the circle, so its colour serves as the background for all
    // comparisons.
    const uint8_t* bleed = p.At(0, 0);
    // The circle's radius is 40% of the side, 204.8 pixels.
    double radius = 0.4 * 512;
    bool drawn = false;
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            bool background = std::equal(bleed, bleed + 3, p.At(x, y));
            // Adding 0.5 measures from the pixel's centre. In row 256, column 51 is about 204.5
            // away and inside, while column 50 is about 205.5 away and must be background.
            if (std::hypot(x + 0.5 - 256, y + 0.5 - 256) > radius) {
                ASSERT_TRUE(background) << "the icon reaches " << x << "," << y;
            }
            drawn |= !background;
        }
    // Without this, a picture of nothing but background would pass.
    EXPECT_TRUE(drawn);
}
