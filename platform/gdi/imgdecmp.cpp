// Picture decompression over stb_image's callback reader, and writing PNG
// files (the encoder is png_writer.cpp).

#include "platform/imgdecmp.h"

#include "platform/core/file_calls.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace {

// Feeds the decoder from the caller's work buffer, refilled through its callback.
struct Feed {
    DECOMPRESSIMAGEINFO* Info;
    DWORD Start = 0;  // next unread byte in the buffer
    DWORD End = 0;    // bytes in the buffer
    // Set once GetData yields nothing, so the callback is not asked again after the end of the
    // data.
    bool Finished = false;

    // Overwrites the buffer from its start, so it is called only when Start has reached End.
    bool Refill() {
        if (Finished) return false;
        DWORD got =
            Info->GetData(reinterpret_cast<char*>(Info->Buffer), Info->BufferMax, Info->Param);
        Start = 0;
        // A count above BufferMax is cut down, which keeps End inside the buffer.
        End = std::min(got, Info->BufferMax);
        Finished = End == 0;
        return !Finished;
    }

    // Loops across refills because stb_image takes a short count as the end of the data. With 10
    // bytes left and 25 wanted, it copies 10, refills, then copies 15.
    static int Read(void* user, char* out, int size) {
        Feed& f = *static_cast<Feed*>(user);
        int done = 0;
        while (done < size && (f.Start < f.End || f.Refill())) {
            DWORD n = std::min<DWORD>(f.End - f.Start, static_cast<DWORD>(size - done));
            std::memcpy(out + done, f.Info->Buffer + f.Start, n);
            f.Start += n;
            done += static_cast<int>(n);
        }
        return done;
    }

    static void Skip(void* user, int n) {
        Feed& f = *static_cast<Feed*>(user);
        if (n < 0) return;  // the PNG reader never rewinds
        while (n > 0 && (f.Start < f.End || f.Refill())) {
            DWORD step = std::min<DWORD>(f.End - f.Start, static_cast<DWORD>(n));
            f.Start += step;
            n -= static_cast<int>(step);
        }
    }

    static int Eof(void* user) {
        Feed& f = *static_cast<Feed*>(user);
        return f.Start >= f.End && !f.Refill();
    }
};

// BufferCurrent becomes the feed's first End, so it must not exceed BufferMax.
bool RecordUsable(const DECOMPRESSIMAGEINFO* info) {
    return info->Size == sizeof(DECOMPRESSIMAGEINFO) && info->Buffer && info->BufferMax > 0 &&
           info->BufferCurrent <= info->BufferMax && info->GetData && info->Scale == 100;
}

}  // namespace

HRESULT DecompressImageIndirect(DECOMPRESSIMAGEINFO* info) {
    if (!info) return E_INVALIDARG;
    // Cleared before the remaining checks, so a later failure leaves the outputs null.
    if (info->BitmapOut) *info->BitmapOut = nullptr;
    if (info->ImageRenderOut) *info->ImageRenderOut = nullptr;
    if (!info->BitmapOut || !RecordUsable(info)) return E_INVALIDARG;

    Feed feed{info, 0, info->BufferCurrent};
    stbi_io_callbacks callbacks{Feed::Read, Feed::Skip, Feed::Eof};
    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file holds, so alpha is dropped and grey is expanded.
    stbi_uc* rgb = stbi_load_from_callbacks(&callbacks, &feed, &width, &height, &channels, 3);
    HRESULT result = E_FAIL;
    // A picture over the limits is refused, not scaled down.
    if (rgb && width <= info->MaxWidth && height <= info->MaxHeight) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        // Bytes 0x12, 0x34, 0x56 become 0x00123456.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint32_t(rgb[3 * i]) << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
        *info->BitmapOut = CreateBitmap(width, height, 1, 32, pixels.data());
        if (*info->BitmapOut) result = S_OK;
    }
    stbi_image_free(rgb);
    // Reached after a failed decode too, but not after the E_INVALIDARG returns.
    if (info->Progress) info->Progress(nullptr, TRUE, info->Param);
    return result;
}

bool WritePng(const char* path, const PixelView& view) {
    std::vector<unsigned char> png;
    // Encoding comes before opening, so a view that EncodePng refuses never touches the file.
    if (!path || !EncodePng(view, &png)) return false;
    file_calls::Failure failure;
    intptr_t file = file_calls::OpenToWrite(path, &failure);
    if (file == -1) return false;
    bool written =
        file_calls::Write(file, reinterpret_cast<const char*>(png.data()), png.size(), &failure);
    // Close stands first because && would otherwise skip it after a failed write and leave the
    // file open.
    return file_calls::Close(file) && written;
}
