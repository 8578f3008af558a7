#pragma once
// The program's one PNG decoder: turns a picture resource into a device bitmap
// through the platform's image decompression.

#include <cstdint>

#include "platform/wintypes.h"

// A read cursor over one loaded resource, fed to the decoder a buffer at a time.
struct ResourceStream {
    uint32_t Position = 0;
    uint32_t Size = 0;
    const BYTE* Data = nullptr;
};

class CPngImage {
public:
    CPngImage() = default;
    CPngImage(const CPngImage&) = delete;
    CPngImage& operator=(const CPngImage&) = delete;
    virtual ~CPngImage();

    // Decodes resource id of the given type in module into the held bitmap, at
    // the bit depth of context.
    BOOL Decode(HDC context, int id, const char* type, HMODULE module);
    // Copies the whole held bitmap to (x, y) of context.
    BOOL Draw(HDC context, int x, int y);
    // The bitmap of the most recent decode; null when it found no picture.
    HBITMAP HeldBitmap() const { return Bitmap; }

private:
    HBITMAP Bitmap = nullptr;
};

// The data callback of a decode: delivers up to max bytes of the stream given
// as param; 0 at its end or when there is no stream.
DWORD ReadResourceData(char* buffer, DWORD max, LPARAM param);
// The progress callback of a decode: nothing to report.
void DecodeProgress(void* render, BOOL complete, LPARAM param);

// The decoder every picture goes through, and the memory context it shares
// among all decodes (null until the first decode).
CPngImage& PngDecoder();
HDC ScratchContext();
