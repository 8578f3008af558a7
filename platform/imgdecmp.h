#pragma once
// Picture decompression into device bitmaps, and PNG writing for screenshots
// and tools.
//
// The request record keeps the order of fields the game fills in. Its pointer
// fields make it larger than 60 bytes on a 64-bit build; Size holds
// sizeof(DECOMPRESSIMAGEINFO).

#include <vector>

#include "platform/gdi.h"
#include "platform/wintypes.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

// Delivers up to max bytes of the picture into buffer; 0 at the end.
using DecompressGetDataFn = DWORD (*)(char* buffer, DWORD max, LPARAM param);
// Told when the decode has finished.
using DecompressProgressFn = void (*)(void* render, BOOL complete, LPARAM param);

struct DECOMPRESSIMAGEINFO {
    DWORD Size;             // sizeof the record
    BYTE* Buffer;           // work buffer the data callback fills
    DWORD BufferMax;        // its capacity
    DWORD BufferCurrent;    // bytes already in it, delivered first
    HBITMAP* BitmapOut;     // receives the bitmap, or null on failure
    void** ImageRenderOut;  // unused; set to null when given
    int BitDepth;           // the result is always in the screen's 32-bit format
    LPARAM Param;           // passed to both callbacks
    HDC Dc;                 // context the bitmap is meant for
    int Scale;              // percent; only 100 is supported
    int MaxWidth;           // larger pictures are refused
    int MaxHeight;
    DecompressGetDataFn GetData;
    DecompressProgressFn Progress;  // may be null
    COLORREF TransparentOverride;   // pictures are opaque: alpha is dropped
};

// Decodes a PNG pulled through GetData, a buffer at a time, into a 32-bit
// colour bitmap of the picture's own size stored in *BitmapOut. On any failure
// (bad record, data that does not decode, too large) *BitmapOut is null and
// the result is an error.
HRESULT DecompressImageIndirect(DECOMPRESSIMAGEINFO* info);

// Encodes a colour pixel view as an opaque RGB PNG into *out.
bool EncodePng(const PixelView& pixels, std::vector<unsigned char>* out);
// Writes it to path; false when encoding or writing fails.
bool WritePng(const char* path, const PixelView& pixels);
