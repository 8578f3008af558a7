// The PNG writer makes, byte for byte, the files the stb writer made before
// it: on every picture of the game, on screens as the shots show them, and on
// pictures made to reach each path of the format (tiny sizes, a stride wider
// than the picture, long runs, repeats at the edge of the window, noise that
// goes out in stored blocks).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/imgdecmp.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;

// Rows lie Stride pixels apart and only the first Width of each belong to the picture; the rest is
// padding that must not reach a file.
struct Picture {
    std::string Name;
    int Width = 0, Height = 0, Stride = 0;
    std::vector<uint32_t> Pixels;  // Stride x Height, 0x00RRGGBB
};

// Makes the reference file. The stb writer takes packed bytes, so the padding is left out and each
// pixel is split into red, green and blue: 0x123456 becomes 12 34 56.
std::vector<unsigned char> StbPng(const Picture& picture) {
    std::vector<unsigned char> rgb;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            uint32_t p = picture.Pixels[static_cast<size_t>(y) * picture.Stride + x];
            rgb.insert(rgb.end(),
                       {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                        static_cast<unsigned char>(p)});
        }
    std::vector<unsigned char> png;
    // Captures nothing, so that it converts to the plain function pointer stb asks for; the target
    // vector comes in as the context. Appending keeps the result right however many pieces stb
    // delivers.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    // The last argument is the row length in bytes, not pixels; the rows were packed above, so it
    // is three times the width.
    stbi_write_png_to_func(append, &png, picture.Width, picture.Height, 3, rgb.data(),
                           picture.Width * 3);
    return png;
}

// Encodes with both writers and compares. A failed ASSERT leaves only this function, so a caller's
// loop goes on to its next picture.
void ExpectSameBytes(const Picture& picture) {
    std::vector<unsigned char> ours;
    ASSERT_TRUE(EncodePng(PixelView{const_cast<uint32_t*>(picture.Pixels.data()), picture.Width,
                                    picture.Height, picture.Stride},
                          &ours))
        << picture.Name;
    std::vector<unsigned char> theirs = StbPng(picture);
    // A difference in length stops here, before the contents are compared.
    ASSERT_EQ(ours.size(), theirs.size()) << picture.Name;
    // Compared as a plain bool, so a mismatch prints the picture's name and not two whole files.
    EXPECT_TRUE(ours == theirs) << picture.Name;
}

// Reads a file through stb as three channels, which drops any alpha, and packs each triple into
// 0x00RRGGBB: pixel 1 comes from bytes 3, 4 and 5.
Picture Load(const fs::path& path) {
    Picture picture;
    picture.Name = path.filename().string();
    int channels = 0;
    unsigned char* rgb =
        stbi_load(path.string().c_str(), &picture.Width, &picture.Height, &channels, 3);
    // A file that cannot be read gives a picture without pixels, which the caller has to check
    // for.
    if (rgb == nullptr) return picture;
    picture.Stride = picture.Width;
    for (int i = 0; i < picture.Width * picture.Height; ++i)
        picture.Pixels.push_back(uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 |
                                 rgb[3 * i + 2]);
    stbi_image_free(rgb);
    return picture;
}

// width x height from pixel(x, y), in rows of stride pixels.
template <typename Pixel>
Picture Make(std::string name, int width, int height, Pixel pixel, int stride = 0) {
    // A stride of 0, the default, means rows as long as the picture is wide.
    Picture picture{std::move(name), width, height, stride > 0 ? stride : width, {}};
    // Everything starts as a filler value and only the visible part is overwritten. Should the
    // writer read padding, its bytes would differ from stb's, which never sees any.
    picture.Pixels.assign(static_cast<size_t>(picture.Stride) * height, 0xDEADBEu);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels[static_cast<size_t>(y) * picture.Stride + x] = pixel(x, y) & 0xFFFFFF;
    return picture;
}

TEST(PngWriter, WritesTheBytesOfTheFormerWriterOnEveryPictureOfTheGame) {
    int count = 0;
    for (const fs::path& folder : {fs::path(ZOLT_ART_DIR), fs::path(ZOLT_SCREEN_FIXTURES)})
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".png") {
                Picture picture = Load(entry.path());
                // Without this check an unreadable file would go on to the encoder as an empty
                // view.
                ASSERT_FALSE(picture.Pixels.empty()) << entry.path();
                ExpectSameBytes(picture);
                ++count;
            }
    // Guards against passing on nothing: were the folders empty or moved, the loops would compare
    // no pictures and still succeed.
    EXPECT_GT(count, 50);
}

TEST(PngWriter, WritesTheBytesOfTheFormerWriterOnEachPathOfTheFormat) {
    // The seed is fixed and the standard defines this generator's output, so the noise is the same
    // on every run and platform.
    std::mt19937 random(16);
    auto noise = [&random](int, int) { return static_cast<uint32_t>(random()); };
    // 1092 pixels make a filtered row of 1 + 3 x 1092 = 3277 bytes. Ten such rows are 32770 bytes,
    // two more than the 32768-byte window of deflate, and nine are 29493. The two cases below use
    // these periods to put a repeat just out of reach and just within it.
    std::vector<uint32_t> row(1092);
    for (uint32_t& p : row) p = static_cast<uint32_t>(random());
    // Pixel functions may return more than 24 bits, since Make masks the top byte off. The noise
    // cases draw from the same generator in turn, so moving or adding one changes the pixels of
    // those after it.
    const Picture pictures[] = {
        Make("one pixel", 1, 1, [](int, int) { return 0x123456u; }),
        Make("a column", 1, 7, [](int, int y) { return 0x010203u * y; }),
        Make("a row", 9, 1, [](int x, int) { return 0x302010u * x; }),
        Make(
            "a stride past the width", 5, 4, [](int x, int y) { return 0x0F0F0Fu * (x ^ y); }, 8),
        Make("one colour, runs of the longest match", 480, 640, [](int, int) { return 0xFFFFFFu; }),
        Make("a gradient for every filter", 300, 200,
             [](int x, int y) { return uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x * y); }),
        Make("rows that repeat just past the window", 1092, 40,
             [&row](int x, int y) { return row[(x + (y % 10 == 0 ? 0 : y)) % row.size()]; }),
        Make("rows that repeat just inside the window", 1092, 40,
             [&row](int x, int y) { return row[(x + y % 9) % row.size()]; }),
        // 341 pixels make filtered rows of 1024 bytes: a period of 32 rows is the window.
        Make("noise that repeats at the window's length", 341, 80,
             [&row](int x, int y) { return row[(x * 3 + y % 32 * 29) % row.size()]; }),
        Make("small noise, one stored block", 64, 64, noise),
        Make("noise, stored blocks", 200, 200, noise),
    };
    for (const Picture& picture : pictures) ExpectSameBytes(picture);
}

TEST(PngWriter, RefusesAnEmptyView) {
    std::vector<unsigned char> png;
    uint32_t pixel = 0;
    // The size is valid here, so the missing pixels alone cause the refusal; the next line has
    // pixels but no width.
    EXPECT_FALSE(EncodePng(PixelView{nullptr, 1, 1, 1}, &png));
    EXPECT_FALSE(EncodePng(PixelView{&pixel, 0, 1, 1}, &png));
    EXPECT_FALSE(EncodePng(PixelView{&pixel, 2, 1, 1}, &png));  // a stride short of the width
}

}  // namespace
