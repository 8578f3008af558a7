#pragma once
// Class-library wrappers over the drawing calls. Each wrapper owns what it
// created and releases it on destruction, in whatever order wrappers go: a CDC
// puts back the objects its selections replaced before it deletes its
// context, and an object wrapper whose object is still selected somewhere has
// it deselected there first.

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/wintypes.h"

class CDC;

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();  // deletes the held object, deselecting it first if need be

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Takes ownership of object; FALSE if this wrapper already holds one.
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    // Deletes the held object; FALSE when there is none or it is still selected
    // (the wrapper then keeps it).
    BOOL DeleteObject();
    int GetObject(int size, void* out) const;

    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // From a bitmap resource of the program.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(const char* name);
    int GetBitmap(BITMAP* out) const;
    operator HBITMAP() const { return m_hObject; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    BOOL CreateSolidBrush(COLORREF colour);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    BOOL CreatePen(int style, int width, COLORREF colour);
};

class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Deletes the context if this wrapper created it; an attached one is left.
    virtual ~CDC();

    operator HDC() const { return m_hDC; }

    // A memory context compatible with dc (null: the screen).
    BOOL CreateCompatibleDC(CDC* dc);
    // Puts back what the selections replaced, then deletes the context.
    BOOL DeleteDC();
    // Wraps a context made elsewhere without taking ownership of it.
    BOOL Attach(HDC dc);
    HDC Detach();

    // Each returns the handle of the object it replaced (null on failure).
    HBITMAP SelectObject(CBitmap* bitmap);
    HBRUSH SelectObject(CBrush* brush);
    HPEN SelectObject(CPen* pen);
    HGDIOBJ SelectObject(HGDIOBJ object);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(const RECT* rect);
    COLORREF SetBkColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    int SetTextPixelHeight(int pixels);
    BOOL SetTextBold(BOOL bold);
    int DrawText(const char* text, int length, RECT* rect, UINT format);
    int GetDeviceCaps(int index) const;

    HDC m_hDC = nullptr;

private:
    // The objects this context held before the first selection of each kind.
    void RememberReplaced(HGDIOBJ replaced, HGDIOBJ* slot);
    void PutBackReplaced();
    bool Owned = false;
    HGDIOBJ FirstBitmap = nullptr;
    HGDIOBJ FirstBrush = nullptr;
    HGDIOBJ FirstPen = nullptr;
};
