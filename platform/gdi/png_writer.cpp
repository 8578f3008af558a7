// PNG writing in little memory. The filtered rows are made as the compressor
// reaches them and only its 32 KiB window of them is kept, with chains of
// earlier positions in place of lists per hash: a shot of a 480 x 640 screen
// takes about 300 KB besides the file's bytes, where a copy of the image,
// its filtered copy and the lists took about 4 MB. The bytes are those of the
// stb writer the program used before (the filter of least magnitude per row,
// fixed-Huffman deflate with lazy matching, stored blocks where that comes
// out larger), so a shot stays byte for byte what it was.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/imgdecmp.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int CHANNELS = 3;  // RGB

// The PNG and zlib checksums.
constexpr std::array<uint32_t, 256> CRC_TABLE = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

uint32_t Crc32(const unsigned char* bytes, size_t count) {
    uint32_t crc = ~0u;
    for (size_t i = 0; i < count; ++i) crc = (crc >> 8) ^ CRC_TABLE[(bytes[i] ^ crc) & 0xFF];
    return ~crc;
}

struct Adler32 {
    uint32_t S1 = 1, S2 = 0;
    void Add(const unsigned char* bytes, size_t count) {
        while (count > 0) {
            size_t block = count < 5552 ? count : 5552;  // no overflow before the reduction
            for (size_t i = 0; i < block; ++i) S2 += S1 += bytes[i];
            S1 %= 65521;
            S2 %= 65521;
            bytes += block;
            count -= block;
        }
    }
};

void Put32(Bytes* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back((value >> shift) & 0xFF);
}

unsigned char Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

// The picture's rows as PNG filters them, one at a time: the filter type,
// then the row's bytes under the filter whose bytes have the least sum of
// magnitudes (read as signed), the first of equals.
class FilteredRows {
public:
    explicit FilteredRows(const PixelView& view)
        : m_View(view),
          m_Bytes(view.Width * CHANNELS),
          m_Up(m_Bytes),
          m_Row(m_Bytes),
          m_Trial(m_Bytes),
          m_Best(m_Bytes) {}

    int Length() const { return m_Bytes + 1; }

    void Next(unsigned char* out) {
        std::swap(m_Up, m_Row);
        const uint32_t* pixels = m_View.Pixels + static_cast<size_t>(m_Y) * m_View.Stride;
        for (int x = 0; x < m_View.Width; ++x) {
            m_Row[CHANNELS * x] = (pixels[x] >> 16) & 0xFF;
            m_Row[CHANNELS * x + 1] = (pixels[x] >> 8) & 0xFF;
            m_Row[CHANNELS * x + 2] = pixels[x] & 0xFF;
        }
        int best = 0, least = INT_MAX;
        for (int type = 0; type < 5; ++type) {
            Filter(type, m_Trial.data());
            int sum = 0;
            for (unsigned char byte : m_Trial) sum += std::abs(static_cast<signed char>(byte));
            if (sum < least) {
                least = sum;
                best = type;
                std::swap(m_Trial, m_Best);
            }
        }
        out[0] = static_cast<unsigned char>(best);
        std::memcpy(out + 1, m_Best.data(), m_Bytes);
        ++m_Y;
    }

private:
    // On the first row, whose row above counts as zeros, Up is no filter and
    // Average and Paeth look only to the left (kinds 5 and 6).
    void Filter(int type, unsigned char* out) const {
        static constexpr int FIRST_ROW[] = {0, 1, 0, 5, 6};
        int kind = m_Y == 0 ? FIRST_ROW[type] : type;
        const unsigned char* z = m_Row.data();
        const unsigned char* up = m_Up.data();
        if (kind == 0) return static_cast<void>(std::memcpy(out, z, m_Bytes));
        for (int i = 0; i < m_Bytes; ++i) {
            int left = i >= CHANNELS ? z[i - CHANNELS] : 0;
            int above = kind <= 4 ? up[i] : 0;
            int corner = kind <= 4 && i >= CHANNELS ? up[i - CHANNELS] : 0;
            int predicted = kind == 1                ? left
                            : kind == 2              ? above
                            : kind == 3 || kind == 5 ? (left + above) >> 1
                                                     : Paeth(left, above, corner);
            out[i] = static_cast<unsigned char>(z[i] - predicted);
        }
    }

    PixelView m_View;
    int m_Bytes;
    int m_Y = 0;
    std::vector<unsigned char> m_Up, m_Row, m_Trial, m_Best;
};

// The zlib stream of the filtered rows, appended to *out.
class Deflater {
public:
    Deflater(const PixelView& view, Bytes* out)
        : m_View(view),
          m_Rows(view),
          m_Total(m_Rows.Length() * view.Height),
          m_Out(out),
          m_Window(2 * WINDOW + 2 * m_Rows.Length() + LOOK_AHEAD),
          m_Head(HASHES, -1),
          m_Count(HASHES),
          m_Prev(WINDOW) {}

    void Run() {
        size_t start = m_Out->size();
        m_Out->push_back(0x78);  // deflate, 32 KiB window
        m_Out->push_back(0x5e);
        Bits(1, 1);  // the last block
        Bits(1, 2);  // fixed Huffman codes
        Compress();
        if (m_Out->size() - start > StoredSize()) Store(start);
        Put32(m_Out, m_Adler.S2 << 16 | m_Adler.S1);
    }

private:
    static constexpr int WINDOW = 32768;
    static constexpr int LOOK_AHEAD = 259;  // the longest match, at the next position
    static constexpr int HASHES = 16384;
    static constexpr int QUALITY = 8;  // a hash keeps 2 x this many positions, then half

    void Compress() {
        int i = 0;
        while (i < m_Total - 3) {
            Need(i);
            int best = 3, from = Longest(Hash(i), i, i - WINDOW, &best);
            Remember(i);
            if (from >= 0 && BetterNext(i, best)) from = -1;
            if (from >= 0) {
                Match(best, i - from);
                i += best;
            } else {
                Symbol(*At(i++));
            }
        }
        Need(i);
        for (; i < m_Total; ++i) Symbol(*At(i));
        Symbol(256);
        while (m_BitCount != 0) Bits(0, 1);
    }

    // The newest of the longest matches of at least *best bytes for position
    // at among the kept positions of hash after oldest; -1 when none.
    int Longest(int hash, int at, int oldest, int* best) {
        int found = -1, length = *best - 1;
        for (int k = 0, p = m_Head[hash]; k < m_Count[hash] && p > oldest;
             ++k, p = m_Prev[p & (WINDOW - 1)]) {
            int d = MatchLength(p, at);
            if (d > length) length = d, found = p;
        }
        if (found >= 0) *best = length;
        return found;
    }

    // Lazy matching: whether the next position has a longer match.
    bool BetterNext(int at, int best) {
        int length = best;
        return Longest(Hash(at + 1), at + 1, at - (WINDOW - 1), &length) >= 0 && length > best;
    }

    void Remember(int at) {
        int hash = Hash(at);
        if (m_Count[hash] == 2 * QUALITY) m_Count[hash] = QUALITY;
        m_Prev[at & (WINDOW - 1)] = m_Head[hash];
        m_Head[hash] = at;
        ++m_Count[hash];
    }

    int MatchLength(int from, int at) const {
        const unsigned char *a = At(from), *b = At(at);
        int limit = std::min(258, m_Total - at), n = 0;
        while (n < limit && a[n] == b[n]) ++n;
        return n;
    }

    int Hash(int at) const {
        const unsigned char* d = At(at);
        uint32_t hash = d[0] + (d[1] << 8) + (d[2] << 16);
        hash ^= hash << 3;
        hash += hash >> 5;
        hash ^= hash << 4;
        hash += hash >> 17;
        hash ^= hash << 25;
        hash += hash >> 6;
        return static_cast<int>(hash & (HASHES - 1));
    }

    // Filtered bytes from WINDOW before at to LOOK_AHEAD after it.
    void Need(int at) {
        int end = std::min(m_Total, at + LOOK_AHEAD);
        int length = m_Rows.Length();
        while (m_Made < end) {
            if (m_Made - m_Base + length > static_cast<int>(m_Window.size())) {
                int keep = std::max(m_Base, at - WINDOW);
                std::memmove(m_Window.data(), At(keep), m_Made - keep);
                m_Base = keep;
            }
            unsigned char* row = m_Window.data() + (m_Made - m_Base);
            m_Rows.Next(row);
            m_Adler.Add(row, length);
            m_Made += length;
        }
    }

    const unsigned char* At(int position) const { return m_Window.data() + (position - m_Base); }

    void Bits(uint32_t code, int count) {
        m_BitBuffer |= code << m_BitCount;
        m_BitCount += count;
        for (; m_BitCount >= 8; m_BitCount -= 8, m_BitBuffer >>= 8)
            m_Out->push_back(m_BitBuffer & 0xFF);
    }

    // Huffman codes go out from their top bit.
    void Reversed(int code, int count) {
        int reversed = 0;
        for (int k = 0; k < count; ++k, code >>= 1) reversed = (reversed << 1) | (code & 1);
        Bits(reversed, count);
    }

    // A literal byte, the end of the block or a length, in the fixed codes.
    void Symbol(int n) {
        if (n <= 143) return Reversed(0x30 + n, 8);
        if (n <= 255) return Reversed(0x190 + n - 144, 9);
        if (n <= 279) return Reversed(n - 256, 7);
        Reversed(0xC0 + n - 280, 8);
    }

    void Match(int length, int distance) {
        static constexpr int LENGTHS[] = {3,  4,  5,  6,   7,   8,   9,   10,  11,  13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51,  59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258, 259};
        static constexpr int LENGTH_BITS[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr int DISTANCES[] = {1,    2,    3,    4,     5,     7,     9,    13,
                                            17,   25,   33,   49,    65,    97,    129,  193,
                                            257,  385,  513,  769,   1025,  1537,  2049, 3073,
                                            4097, 6145, 8193, 12289, 16385, 24577, 32768};
        static constexpr int DISTANCE_BITS[] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        int j = 0;
        while (length > LENGTHS[j + 1] - 1) ++j;
        Symbol(257 + j);
        if (LENGTH_BITS[j] != 0) Bits(length - LENGTHS[j], LENGTH_BITS[j]);
        for (j = 0; distance > DISTANCES[j + 1] - 1;) ++j;
        Reversed(j, 5);
        if (DISTANCE_BITS[j] != 0) Bits(distance - DISTANCES[j], DISTANCE_BITS[j]);
    }

    // The stream's size with the data in stored blocks, header included.
    size_t StoredSize() const {
        return static_cast<size_t>(m_Total) + 2 +
               static_cast<size_t>((m_Total + 32766) / 32767) * 5;
    }

    // The data again, in stored blocks of at most 32767 bytes after the header.
    void Store(size_t start) {
        m_Out->resize(start + 2);
        FilteredRows rows(m_View);
        std::vector<unsigned char> row(rows.Length());
        std::vector<unsigned char> pending;
        for (int y = 0, left = m_Total; y < m_View.Height; ++y) {
            rows.Next(row.data());
            pending.insert(pending.end(), row.begin(), row.end());
            while (static_cast<int>(pending.size()) >= std::min(32767, left) && left > 0) {
                int block = std::min(32767, left);
                m_Out->push_back(left == block ? 1 : 0);
                for (int value : {block, ~block}) {
                    m_Out->push_back(value & 0xFF);
                    m_Out->push_back((value >> 8) & 0xFF);
                }
                m_Out->insert(m_Out->end(), pending.begin(), pending.begin() + block);
                pending.erase(pending.begin(), pending.begin() + block);
                left -= block;
            }
        }
    }

    PixelView m_View;
    FilteredRows m_Rows;
    int m_Total;
    Bytes* m_Out;
    std::vector<unsigned char> m_Window;  // filtered bytes from m_Base to m_Made
    int m_Base = 0, m_Made = 0;
    Adler32 m_Adler;
    std::vector<int> m_Head;             // newest position of each hash
    std::vector<unsigned char> m_Count;  // positions each hash keeps
    std::vector<int> m_Prev;             // the one before, by position
    uint32_t m_BitBuffer = 0;
    int m_BitCount = 0;
};

void PutBytes(Bytes* out, std::initializer_list<unsigned char> bytes) {
    for (unsigned char byte : bytes) out->push_back(byte);
}

// A chunk's length and type; returns where the type is, where its checksum
// begins.
size_t StartChunk(Bytes* out, uint32_t length, const char* type) {
    Put32(out, length);
    size_t at = out->size();
    for (int k = 0; k < 4; ++k) out->push_back(static_cast<unsigned char>(type[k]));
    return at;
}

void EndChunk(Bytes* out, size_t typeAt) {
    Put32(out, Crc32(out->data() + typeAt, out->size() - typeAt));
}

}  // namespace

bool EncodePng(const PixelView& view, std::vector<unsigned char>* out) {
    if (!view.Pixels || view.Width < 1 || view.Height < 1 || view.Stride < view.Width) return false;
    // Positions in the data are ints, as the format's own limits have them.
    if (static_cast<int64_t>(view.Width * int64_t{CHANNELS} + 1) * view.Height > INT_MAX / 2)
        return false;
    out->clear();
    PutBytes(out, {137, 80, 78, 71, 13, 10, 26, 10});
    size_t chunk = StartChunk(out, 13, "IHDR");
    Put32(out, view.Width);
    Put32(out, view.Height);
    PutBytes(out, {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no interlace
    EndChunk(out, chunk);
    chunk = StartChunk(out, 0, "IDAT");  // its length once it is known
    Deflater(view, out).Run();
    uint32_t length = static_cast<uint32_t>(out->size() - chunk - 4);
    for (int k = 0; k < 4; ++k) (*out)[chunk - 4 + k] = (length >> (24 - 8 * k)) & 0xFF;
    EndChunk(out, chunk);
    EndChunk(out, StartChunk(out, 0, "IEND"));
    return true;
}
