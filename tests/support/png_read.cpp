/*
 * Decodes a PNG file through stb_image, compiled privately into this unit, and packs each pixel's
 * three bytes into one integer.
 */
#include "tests/support/png_read.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

Picture ReadPng(const std::filesystem::path& path) {
    Picture picture;
    int n = 0;
    // The final 3 asks for RGB whatever the file holds.
    unsigned char* rgb = stbi_load(path.c_str(), &picture.Width, &picture.Height, &n, 3);
    if (rgb == nullptr) return {};
    size_t count = size_t(picture.Width) * size_t(picture.Height);
    picture.Pixels.reserve(count);
    for (size_t i = 0; i < count; ++i)
        picture.Pixels.push_back(uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 |
                                 rgb[3 * i + 2]);
    stbi_image_free(rgb);
    return picture;
}
