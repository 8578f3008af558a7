/*
 * Pulls a picture out of a module's resources through a callback into one held bitmap, which Draw
 * copies to a context. Decode opens a ResourceStream and hands its address to the decompressor,
 * whose calls to ReadResourceData move the cursor on. The bitmap and the file-wide ScratchDC stay
 * between calls, so Decode has to come before Draw.
 */
#include "render/png_image.h"

#include <cstring>

#include "platform/gdi.h"
#include "platform/imgdecmp.h"
#include "platform/resources.h"

namespace {

constexpr DWORD WORK_BUFFER_SIZE = 1024;
constexpr int DECODE_SCALE = 100;
constexpr int DECODE_MAX_SIDE = 1000;
constexpr COLORREF NO_TRANSPARENT_OVERRIDE = 0xFFFFFFFF;

// Shared by every decode and every copy out of the decoder; kept until the
// decoder is destroyed at program end.
HDC ScratchDC = nullptr;

ResourceStream OpenResourceStream(int id, const char* type, HMODULE module) {
    ResourceStream stream;
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), type);
    stream.Size = SizeofResource(module, found);
    HGLOBAL loaded = LoadResource(module, found);
    stream.Data = static_cast<const BYTE*>(LockResource(loaded));
    return stream;
}

}  // namespace

DWORD ReadResourceData(char* buffer, DWORD max, LPARAM param) {
    auto* stream = reinterpret_cast<ResourceStream*>(param);
    if (stream == nullptr) return 0;
    DWORD count = max;
    // Position never passes Size, so the unsigned difference cannot wrap. Reads of 1024 from 2500
    // bytes deliver 1024, 1024, 452 and then 0.
    if (max > stream->Size - stream->Position) count = stream->Size - stream->Position;
    if (count > 0) std::memcpy(buffer, stream->Data + stream->Position, count);
    stream->Position += count;
    return count;
}

void DecodeProgress(void*, BOOL, LPARAM) {}

CPngImage::~CPngImage() {
    if (Bitmap != nullptr) DeleteObject(Bitmap);
    if (ScratchDC != nullptr) DeleteDC(ScratchDC);
    Bitmap = nullptr;
    ScratchDC = nullptr;
}

BOOL CPngImage::Decode(HDC context, int id, const char* type, HMODULE module) {
    if (ScratchDC == nullptr) ScratchDC = CreateCompatibleDC(context);
    if (Bitmap != nullptr) DeleteObject(Bitmap);
    // Cleared so that a decode yielding no picture leaves null, which Draw skips, and not the
    // deleted handle; TRUE is returned either way.
    Bitmap = nullptr;

    BYTE buffer[WORK_BUFFER_SIZE] = {};
    ResourceStream stream = OpenResourceStream(id, type, module);
    DECOMPRESSIMAGEINFO info{};
    info.Size = sizeof info;
    info.Buffer = buffer;
    info.BufferMax = WORK_BUFFER_SIZE;
    info.BufferCurrent = 0;
    info.BitmapOut = &Bitmap;
    info.ImageRenderOut = nullptr;
    info.BitDepth = GetDeviceCaps(context, BITSPIXEL);
    info.Param = reinterpret_cast<LPARAM>(&stream);
    info.Dc = ScratchDC;
    info.Scale = DECODE_SCALE;
    info.MaxWidth = DECODE_MAX_SIDE;
    info.MaxHeight = DECODE_MAX_SIDE;
    info.GetData = ReadResourceData;
    info.Progress = DecodeProgress;
    info.TransparentOverride = NO_TRANSPARENT_OVERRIDE;
    DecompressImageIndirect(&info);
    return TRUE;
}

BOOL CPngImage::Draw(HDC context, int x, int y) {
    if (Bitmap == nullptr) return TRUE;
    HGDIOBJ replaced = SelectObject(ScratchDC, Bitmap);
    BITMAP size{};
    GetObject(Bitmap, sizeof size, &size);
    BitBlt(context, x, y, size.bmWidth, size.bmHeight, ScratchDC, 0, 0, SRCCOPY);
    // A bitmap must not be deleted while it is selected into a context, and the next Decode
    // deletes this one.
    SelectObject(ScratchDC, replaced);
    return TRUE;
}

CPngImage& PngDecoder() {
    // Statics are destroyed in reverse order of construction, so this call has to precede the
    // decoder's.
    LiveGdiObjectCount();  // the drawing layer's records outlive the decoder
    static CPngImage decoder;
    return decoder;
}

HDC ScratchContext() { return ScratchDC; }
