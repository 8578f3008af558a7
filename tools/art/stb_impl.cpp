// The one translation unit that holds the font rasteriser and PNG writer.
#include <zlib.h>

#include <cstdlib>

namespace {

// stb's own deflate leaves about a third of the pictures' bytes that zlib's
// best level takes out; the pictures are fetched by every browser visit.
unsigned char* BestDeflate(const unsigned char* data, int length, int* outLength, int) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out == nullptr ||
        compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS BestDeflate
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
