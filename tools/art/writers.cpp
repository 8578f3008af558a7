/*
 * Turns canvases into PNG, BMP and ICO bytes in memory, and writes finished bytes to disk as a
 * separate step. The 8-bit formats go through Quantise, which counts colours, has MedianCut choose
 * a palette and Nearest map each colour to it; the 32-bit ones take pixels straight from the
 * canvas. The Put helpers append little-endian fields to one growing vector, so the order of calls
 * is the file layout. Sizes and offsets are worked out before the data they describe and must
 * agree with what is appended later.
 */
#include "tools/art/writers.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>

#include <stb/stb_image_write.h>

namespace {

using Colour = std::array<uint8_t, 3>;

// An 8-bit picture: palette colours and one index per pixel.
struct Indexed {
    int Width = 0, Height = 0;
    std::vector<Colour> Palette;
    // Rows run top to bottom without padding; PutIndexed flips and pads them on output.
    std::vector<uint8_t> Index;
};

constexpr int PALETTE_SIZE = 256;

// A group of distinct colours that will share one palette entry. It is never empty: only buckets
// of two or more colours are split, and each half gets at least one.
struct Bucket {
    std::vector<std::pair<Colour, int>> Colours;  // colour and pixel count

    // Returns the channel whose values spread furthest and leaves that spread in range. Equal
    // spreads keep the lower channel. The bucket must hold a colour, as lo and hi are
    // dereferenced.
    int Widest(int& range) const {
        int best = 0;
        range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            auto [lo, hi] =
                std::minmax_element(Colours.begin(), Colours.end(),
                                    [ch](auto& a, auto& b) { return a.first[ch] < b.first[ch]; });
            int r = hi->first[ch] - lo->first[ch];
            if (r > range) {
                range = r;
                best = ch;
            }
        }
        return best;
    }

    // The average weighted by pixel count, so that common colours pull the palette entry towards
    // themselves.
    Colour Mean() const {
        long sum[3] = {0, 0, 0}, n = 0;
        for (auto& [c, count] : Colours) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<long>(c[ch]) * count;
            n += count;
        }
        Colour m;
        // Adding n / 2 rounds to nearest: three pixels of 10 and one of 20 sum to 50, and (50 + 2)
        // / 4 gives 13 where plain division gives 12.
        for (int ch = 0; ch < 3; ++ch) m[ch] = static_cast<uint8_t>((sum[ch] + n / 2) / n);
        return m;
    }
};

Colour PixelAt(const Canvas& c, int x, int y) {
    Colour px;
    c.Bytes(x, y, px.data());
    return px;
}

// Splits the bucket with the widest spread until there are enough.
std::vector<Colour> MedianCut(const std::map<Colour, int>& histogram) {
    // Few enough colours need no averaging, so each keeps its exact value. An empty histogram also
    // ends here, with an empty palette.
    if (histogram.size() <= PALETTE_SIZE) {
        std::vector<Colour> exact;
        for (auto& entry : histogram) exact.push_back(entry.first);
        return exact;
    }
    std::vector<Bucket> buckets(1);
    buckets[0].Colours.assign(histogram.begin(), histogram.end());
    while (buckets.size() < PALETTE_SIZE) {
        int pick = -1, pickRange = 0, pickChannel = 0;
        for (size_t i = 0; i < buckets.size(); ++i) {
            int range;
            int ch = buckets[i].Widest(range);
            // A single colour cannot be split. Colours in a bucket are distinct, so one with two
            // or more has a range of at least 1 and beats the initial 0.
            if (buckets[i].Colours.size() > 1 && range > pickRange) {
                pick = static_cast<int>(i);
                pickRange = range;
                pickChannel = ch;
            }
        }
        if (pick < 0) break;
        auto& cs = buckets[pick].Colours;
        // Ties in the channel fall back to the whole colour, which makes the order, and so the
        // palette, the same on every run although std::sort is not stable.
        std::sort(cs.begin(), cs.end(), [ch = pickChannel](auto& a, auto& b) {
            return a.first[ch] != b.first[ch] ? a.first[ch] < b.first[ch] : a.first < b.first;
        });
        // The cut halves the number of distinct colours, not of pixels: five colours leave two
        // below and three above. The push_back may move the buckets, so cs must not be used after
        // it.
        Bucket upper;
        upper.Colours.assign(cs.begin() + cs.size() / 2, cs.end());
        cs.resize(cs.size() / 2);
        buckets.push_back(std::move(upper));
    }
    std::vector<Colour> palette;
    for (auto& b : buckets) palette.push_back(b.Mean());
    return palette;
}

// Compares squared RGB distances; the first of equally near entries wins. With an exact palette
// each colour finds itself at distance 0.
uint8_t Nearest(const std::vector<Colour>& palette, Colour c) {
    int best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long d = 0;
        for (int ch = 0; ch < 3; ++ch)
            d += static_cast<long>(palette[i][ch] - c[ch]) * (palette[i][ch] - c[ch]);
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Bytes in a row padded to a multiple of four, as BMP rows must be. A width of 17 takes 20 bytes
// at 8 bits and 4 bytes at 1 bit.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// BITMAPINFOHEADER; an icon image declares twice its height (colour and mask).
void PutInfoHeader(std::vector<uint8_t>& out, int w, int h, int bits, uint32_t imageBytes,
                   uint32_t colours) {
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(w));
    // A positive height declares the rows bottom-up, which is why the pixel writers start at the
    // last row.
    Put32(out, static_cast<uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, colours);
    Put32(out, 0);
}

// Palette of 256 entries followed by the index rows, bottom-up.
void PutIndexed(std::vector<uint8_t>& out, const Indexed& img) {
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        // Unused entries are filled with black so that the table is always 1024 bytes and the
        // pixel offset stays fixed. Entries are stored blue, green, red and a zero byte.
        Colour c = i < static_cast<int>(img.Palette.size()) ? img.Palette[i] : Colour{0, 0, 0};
        out.insert(out.end(), {c[2], c[1], c[0], 0});
    }
    int pad = RowBytes(img.Width, 8) - img.Width;
    for (int y = img.Height - 1; y >= 0; --y) {
        out.insert(out.end(), img.Index.begin() + y * img.Width,
                   img.Index.begin() + (y + 1) * img.Width);
        out.insert(out.end(), pad, 0);
    }
}

void PutFileHeader(std::vector<uint8_t>& out, uint32_t fileSize, uint32_t dataOffset) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, fileSize);
    Put32(out, 0);
    Put32(out, dataOffset);
}

// Reads the canvas twice: once to count colours, once to write indices. The nearest entry is
// searched once per distinct colour, not per pixel.
Indexed Quantise(const Canvas& c) {
    std::map<Colour, int> histogram;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) ++histogram[PixelAt(c, x, y)];
    Indexed img{c.Width(), c.Height(), MedianCut(histogram), {}};
    std::map<Colour, uint8_t> lookup;
    for (auto& entry : histogram) lookup[entry.first] = Nearest(img.Palette, entry.first);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) img.Index.push_back(lookup[PixelAt(c, x, y)]);
    return img;
}

// Opaque BGRA rows, bottom-up.
void PutBgra(std::vector<uint8_t>& out, const Canvas& c) {
    for (int y = c.Height() - 1; y >= 0; --y)
        for (int x = 0; x < c.Width(); ++x) {
            Colour px = PixelAt(c, x, y);
            out.insert(out.end(), {px[2], px[1], px[0], 255});
        }
}

// RGB, or RGBA with every pixel opaque; of the filters, stb's choice row by
// row or one for every row, whichever makes the smallest file.
std::vector<uint8_t> Png(const Canvas& c, int channels) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            Colour px = PixelAt(c, x, y);
            pixels.insert(pixels.end(), px.begin(), px.end());
            if (channels == 4) pixels.push_back(255);
        }
    std::vector<uint8_t> best;
    // -1 leaves the choice to stb, 0 to 4 force one PNG filter. The setting is a global of stb, so
    // it is set before each write. Equal sizes keep the earlier result.
    for (int filter = -1; filter <= 4; ++filter) {
        stbi_write_force_png_filter = filter;
        std::vector<uint8_t> out;
        stbi_write_png_to_func(
            [](void* ctx, void* data, int size) {
                auto* bytes = static_cast<uint8_t*>(data);
                auto* to = static_cast<std::vector<uint8_t>*>(ctx);
                to->insert(to->end(), bytes, bytes + size);
            },
            &out, c.Width(), c.Height(), channels, pixels.data(), c.Width() * channels);
        if (best.empty() || out.size() < best.size()) best = std::move(out);
    }
    return best;
}

// An icon file of the images' bodies, each entry declaring bits per pixel.
std::vector<uint8_t> IconFile(const std::vector<Canvas>& images,
                              const std::vector<std::vector<uint8_t>>& bodies, int bits) {
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, static_cast<uint32_t>(images.size()));
    // Bodies start after the 6-byte header and a 16-byte entry per image: with two images the
    // first lies at 38. Entries and bodies must keep the same order.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i].Width() & 0xFF));  // 256 is written as 0
        out.push_back(static_cast<uint8_t>(images[i].Height() & 0xFF));
        out.push_back(0);  // no palette, or one of 256 colours
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<uint32_t>(bits));
        Put32(out, static_cast<uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<uint32_t>(bodies[i].size());
    }
    for (auto& b : bodies) out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& c) { return Png(c, 3); }

std::vector<uint8_t> EncodeBmp8(const Canvas& c) {
    Indexed img = Quantise(c);
    uint32_t imageBytes = RowBytes(c.Width(), 8) * c.Height();
    // File header, info header and palette: 14 + 40 + 1024 = 1078.
    uint32_t offset = 14 + 40 + PALETTE_SIZE * 4;
    std::vector<uint8_t> out;
    PutFileHeader(out, offset + imageBytes, offset);
    PutInfoHeader(out, c.Width(), c.Height(), 8, imageBytes, PALETTE_SIZE);
    PutIndexed(out, img);
    return out;
}

std::vector<uint8_t> EncodeBmp32(const Canvas& c) {
    // Four bytes a pixel already end each row on a four-byte boundary, so no padding is counted.
    uint32_t imageBytes = 4 * c.Width() * c.Height();
    std::vector<uint8_t> out;
    PutFileHeader(out, 54 + imageBytes, 54);
    PutInfoHeader(out, c.Width(), c.Height(), 32, imageBytes, 0);
    PutBgra(out, c);
    return out;
}

std::vector<uint8_t> EncodeIco(const std::vector<Canvas>& images) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const Canvas& c : images) {
        Indexed img = Quantise(c);
        // The mask has one bit per pixel and its own row padding: a 16 x 16 image has 64 mask
        // bytes after 256 colour bytes.
        uint32_t maskBytes = RowBytes(c.Width(), 1) * c.Height();
        uint32_t colourBytes = RowBytes(c.Width(), 8) * c.Height();
        std::vector<uint8_t> body;
        // A colour count of 0 means the full 256 at 8 bits, matching the table PutIndexed writes.
        PutInfoHeader(body, c.Width(), 2 * c.Height(), 8, colourBytes + maskBytes, 0);
        PutIndexed(body, img);
        body.insert(body.end(), maskBytes, 0);  // every pixel opaque
        bodies.push_back(std::move(body));
    }
    return IconFile(images, bodies, 8);
}

std::vector<uint8_t> EncodeIco32(const std::vector<Canvas>& images) {
    std::vector<std::vector<uint8_t>> bodies;
    for (const Canvas& c : images) {
        // A PNG body carries its own header and alpha, so it gets neither info header nor mask.
        if (c.Width() >= 256) {
            bodies.push_back(Png(c, 4));
            continue;
        }
        uint32_t maskBytes = RowBytes(c.Width(), 1) * c.Height();
        std::vector<uint8_t> body;
        PutInfoHeader(body, c.Width(), 2 * c.Height(), 32, 4 * c.Width() * c.Height() + maskBytes,
                      0);
        PutBgra(body, c);
        body.insert(body.end(), maskBytes, 0);  // the alpha decides; the mask agrees
        bodies.push_back(std::move(body));
    }
    return IconFile(images, bodies, 32);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings buffered write errors into the result. A failed open leaves the stream
    // failed, so it also returns false.
    return static_cast<bool>(out.flush());
}
