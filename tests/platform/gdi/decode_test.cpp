// Picture decoding through the request record, and PNG writing.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi.h"
#include "platform/imgdecmp.h"
#include "platform/resources.h"
#include "tests/support/temp_folder.h"

namespace {

// A resource read a buffer at a time, counting what the decoder asked for.
struct Source {
    // Borrowed, not owned: the vector these bytes belong to has to outlive the decode.
    const BYTE* Data;
    DWORD Size;
    DWORD Position = 0;
    // Raised on every request, including one that returns no bytes.
    int Calls = 0;
    int Progress = 0;
};

// Hands out the next run of at most max bytes and moves Position past it; at the end it returns 0.
// The fixture's 78 bytes asked for 7 at a time come as eleven full reads and one of a single byte.
DWORD ReadSource(char* buffer, DWORD max, LPARAM param) {
    Source& s = *reinterpret_cast<Source*>(param);
    ++s.Calls;
    // Both operands are unsigned, and Position grows only by what was handed out, so the
    // difference cannot wrap below zero.
    DWORD n = std::min(max, s.Size - s.Position);
    // An empty source may carry a null Data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n) std::memcpy(buffer, s.Data + s.Position, n);
    s.Position += n;
    return n;
}

// Counts only the calls that report completion, so a Progress of 1 means the end was announced
// exactly once, however many partial reports came before.
void CountProgress(void*, BOOL complete, LPARAM param) {
    if (complete) ++reinterpret_cast<Source*>(param)->Progress;
}

// One request with everything it points at: the read buffer, the result handle and the record
// itself. Info keeps raw pointers to Buffer's storage and to Bitmap, so a Decode must not be
// copied or moved, and Buffer must not be resized.
struct Decode {
    // The record is filled in the body, after Buffer and Bitmap have been initialised, so both
    // addresses are already valid. The source is kept by address as well and must outlive Run.
    explicit Decode(Source& source, DWORD bufferSize = 1024) : Buffer(bufferSize, 0) {
        // The values are matched to the record's fields by position, so their order has to follow
        // the declaration. The source travels as the LPARAM that ReadSource and CountProgress cast
        // back.
        Info = DECOMPRESSIMAGEINFO{sizeof(DECOMPRESSIMAGEINFO),
                                   Buffer.data(),
                                   bufferSize,
                                   0,
                                   &Bitmap,
                                   nullptr,
                                   32,
                                   reinterpret_cast<LPARAM>(&source),
                                   nullptr,
                                   100,
                                   1000,
                                   1000,
                                   ReadSource,
                                   CountProgress,
                                   0xFFFFFFFF};
    }
    HRESULT Run() { return DecompressImageIndirect(&Info); }
    // Run has to come first: until then Bitmap holds the placeholder 1 and not a handle of its
    // own.
    ~Decode() { DeleteObject(Bitmap); }

    std::vector<BYTE> Buffer;
    HBITMAP Bitmap = reinterpret_cast<HBITMAP>(1);  // must be overwritten either way
    DECOMPRESSIMAGEINFO Info;
};

// Returns a copy, so a test can damage or cut the bytes without touching the resource that the
// other tests read.
std::vector<BYTE> FixturePng() {
    HMODULE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, MAKEINTRESOURCE(130), "PNG");
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    return std::vector<BYTE>(data, data + SizeofResource(module, found));
}

// The 3 x 2 fixture row by row from the top, each pixel as 0x00RRGGBB: red, green, blue, then
// white, black and a dark blue.
const std::vector<uint32_t> FIXTURE_PIXELS = {0xFF0000, 0x00FF00, 0x0000FF,
                                              0xFFFFFF, 0x000000, 0x0A141E};

// Reads Width x Height pixels in one run, which is right only while the rows have no padding, that
// is, while Stride equals Width.
std::vector<uint32_t> PixelsOf(HBITMAP b) {
    PixelView v = BitmapPixels(b);
    return std::vector<uint32_t>(v.Pixels, v.Pixels + v.Width * v.Height);
}

TEST(Decode, PullsThePictureThroughTheCallbackWhateverTheBufferSize) {
    std::vector<BYTE> png = FixturePng();
    // 1024 holds the whole file at once, 7 splits even the 8-byte PNG signature over two reads,
    // and 1 forces a refill for each byte.
    for (DWORD bufferSize : {1024u, 7u, 1u}) {
        Source source{png.data(), static_cast<DWORD>(png.size())};
        Decode decode(source, bufferSize);
        EXPECT_EQ(decode.Run(), S_OK) << bufferSize;
        ASSERT_NE(decode.Bitmap, nullptr);
        BITMAP info{};
        GetObject(decode.Bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, 3);
        EXPECT_EQ(info.bmHeight, 2);
        EXPECT_EQ(info.bmBitsPixel, 32);
        EXPECT_EQ(PixelsOf(decode.Bitmap), FIXTURE_PIXELS);
        // The decoder has to read the file to its last byte, not stop once the pixels are
        // complete.
        EXPECT_EQ(source.Position, source.Size);
        // A lower bound by integer division: for 78 bytes it asks for 0, 11 and 78 calls at the
        // three sizes. A further call that finds the end is allowed.
        EXPECT_GE(source.Calls, static_cast<int>(png.size() / bufferSize));
        EXPECT_EQ(source.Progress, 1);
    }
}

TEST(Decode, DataThatDoesNotDecodeLeavesNoBitmap) {
    std::vector<BYTE> png = FixturePng();
    std::vector<BYTE> garbage(300);
    // A fixed pattern modulo 256 (0, 37, 74, ...), so each run sees the same bytes; the first is
    // 0, where a PNG starts with 0x89.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<BYTE>(i * 37);
    std::vector<BYTE> badHeader = png;
    badHeader[20] = 0xFF;  // width beyond any limit
    // The cuts follow the layout of a PNG: 8 bytes of signature, then 25 of header chunk (length,
    // type, 13 bytes of data, checksum), which makes 33. Dropping 20 from the end takes the
    // 12-byte end chunk and 8 bytes of the chunk before it.
    struct Case {
        const char* Name;
        std::vector<BYTE> Data;
    } cases[] = {
        {"empty", {}},
        {"signature only", {png.begin(), png.begin() + 8}},
        {"header only", {png.begin(), png.begin() + 33}},
        {"cut before the end", {png.begin(), png.end() - 20}},
        {"garbage", garbage},
        {"corrupt header", badHeader},
    };
    // Each Decode dies at the end of its turn in the loop, so a higher count afterwards can only
    // come from objects a failed decode left behind.
    int live = LiveGdiObjectCount();
    for (const Case& c : cases) {
        Source source{c.Data.data(), static_cast<DWORD>(c.Data.size())};
        Decode decode(source);
        EXPECT_NE(decode.Run(), S_OK) << c.Name;
        // The handle began as 1, so null here shows that the failing call wrote the result and did
        // not merely leave it alone.
        EXPECT_EQ(decode.Bitmap, nullptr) << c.Name;
    }
    EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(Decode, UnusableRequestsAndOversizedPicturesAreRefused) {
    std::vector<BYTE> png = FixturePng();
    // Each case starts from a request that would succeed and spoils one field, so the result
    // belongs to that field alone. A malformed record gives E_INVALIDARG; a sound request whose
    // 3-pixel-wide picture exceeds a limit of 2 gives E_FAIL.
    struct Case {
        const char* Name;
        void (*Spoil)(DECOMPRESSIMAGEINFO&);
        HRESULT Expected;
    } cases[] = {
        {"wrong record size", [](DECOMPRESSIMAGEINFO& i) { i.Size = 60; }, E_INVALIDARG},
        {"no data callback", [](DECOMPRESSIMAGEINFO& i) { i.GetData = nullptr; }, E_INVALIDARG},
        {"scaled", [](DECOMPRESSIMAGEINFO& i) { i.Scale = 50; }, E_INVALIDARG},
        {"buffer overfull", [](DECOMPRESSIMAGEINFO& i) { i.BufferCurrent = 2000; }, E_INVALIDARG},
        {"too wide", [](DECOMPRESSIMAGEINFO& i) { i.MaxWidth = 2; }, E_FAIL},
    };
    for (const Case& c : cases) {
        Source source{png.data(), static_cast<DWORD>(png.size())};
        Decode decode(source);
        // Must come after the constructor, which fills the record, and before Run, which reads it.
        c.Spoil(decode.Info);
        EXPECT_EQ(decode.Run(), c.Expected) << c.Name;
        EXPECT_EQ(decode.Bitmap, nullptr) << c.Name;
    }
}

TEST(Decode, BytesAlreadyInTheBufferAreReadFirst) {
    std::vector<BYTE> png = FixturePng();
    // The source starts at byte 10, so the first ten bytes exist only in the buffer. A decoder
    // that asked the callback first would begin inside the header chunk's length field, past the
    // signature.
    Source source{png.data() + 10, static_cast<DWORD>(png.size() - 10)};
    Decode decode(source, 64);
    std::memcpy(decode.Buffer.data(), png.data(), 10);
    // Tells the decoder how many bytes of the 64 are filled; with 0 the copied start of the file
    // would be ignored.
    decode.Info.BufferCurrent = 10;
    EXPECT_EQ(decode.Run(), S_OK);
    EXPECT_EQ(PixelsOf(decode.Bitmap), FIXTURE_PIXELS);
}

TEST(PngWriting, WrittenPicturesDecodeToTheSamePixels) {
    std::vector<uint32_t> pixels = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x000000};
    // A view of 3 x 2 pixels inside rows of 4, to exercise the stride.
    std::vector<uint32_t> rows = {pixels[0], pixels[1], pixels[2], 0xDEAD,
                                  pixels[3], pixels[4], pixels[5], 0xBEEF};
    // With a stride of 4, pixel (0, 1) is at index 4; a writer that took the width for the stride
    // would put 0xDEAD there.
    PixelView view{rows.data(), 3, 2, 4};
    TempFolder dir("zolt-png");
    std::string path = dir / "shot.png";
    ASSERT_TRUE(WritePng(path.c_str(), view));
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), {});
    Source source{file.data(), static_cast<DWORD>(file.size())};
    Decode decode(source);
    ASSERT_EQ(decode.Run(), S_OK);
    // The comparison is with the six visible pixels, so filler from the ends of the rows would
    // show up here.
    EXPECT_EQ(PixelsOf(decode.Bitmap), pixels);
    // The folder "missing" does not exist, and the writer is expected to report that, not to
    // create it.
    EXPECT_FALSE(WritePng((dir / "missing/shot.png").c_str(), view));
    // The path was writable a moment ago, so this refusal is due to the empty view.
    EXPECT_FALSE(WritePng(path.c_str(), PixelView{nullptr, 0, 0, 0}));
}

}  // namespace
