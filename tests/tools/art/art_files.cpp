/*
 * Reads artwork back as raw bytes, as RGB pictures through stb_image, or as a Canvas built from
 * such a picture. The define ahead of stb_image.h compiles the library's function bodies here.
 */
#include "tests/tools/art/art_files.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Picture Decode(const fs::path& p) {
    Picture pic;
    int channels = 0;
    // Three channels are requested whatever the file holds, matching the three-byte step in At.
    unsigned char* data = stbi_load(p.string().c_str(), &pic.Width, &pic.Height, &channels, 3);
    if (data) {
        pic.Rgb.assign(data, data + pic.Width * pic.Height * 3);
        stbi_image_free(data);
    }
    return pic;
}

Canvas LoadCanvas(const fs::path& file) {
    Picture p = Decode(file);
    Canvas c(p.Width, p.Height);
    for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x) {
            const uint8_t* px = p.At(x, y);
            c.Blend(x, y, {double(px[0]), double(px[1]), double(px[2])}, 1);
        }
    return c;
}
