#pragma once
// docs/art.md: contact sheets of both picture sets and the figures measured
// from them, written by the same run that draws the pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/generate.h"
#include "tools/art/text.h"

struct PageFile {
    std::string Name;  // relative to the page's folder
    std::vector<uint8_t> Bytes;
};

std::vector<PageFile> DrawArtPage(const std::vector<ArtPicture>& lo,
                                  const std::vector<ArtPicture>& hi, const Font& font);
