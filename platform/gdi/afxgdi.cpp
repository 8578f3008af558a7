// The class-library drawing wrappers.

#include "platform/afxgdi.h"

#include <utility>

// The first delete is refused while a context still has the object selected. Deselecting it
// everywhere clears the way for the second, so a wrapper may go out of scope before the contexts
// that use it.
CGdiObject::~CGdiObject() {
    if (m_hObject && !::DeleteObject(m_hObject)) {
        DeselectEverywhere(m_hObject);
        ::DeleteObject(m_hObject);
    }
}

// Accepts a handle only while the wrapper is empty. A null handle is refused too, which is how the
// create and load methods report a failed creation as FALSE.
BOOL CGdiObject::Attach(HGDIOBJ object) {
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject() {
    // Unlike the destructor, this does not deselect: a refused delete keeps the handle, and the
    // call can be repeated once the object is out of its context.
    if (!m_hObject || !::DeleteObject(m_hObject)) return FALSE;
    m_hObject = nullptr;
    return TRUE;
}

int CGdiObject::GetObject(int size, void* out) const { return ::GetObject(m_hObject, size, out); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                           const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(static_cast<int>(id))); }

BOOL CBitmap::LoadBitmap(const char* name) {
    return Attach(::LoadBitmap(AfxGetResourceHandle(), name));
}

int CBitmap::GetBitmap(BITMAP* out) const { return GetObject(sizeof(BITMAP), out); }

CBrush::CBrush(COLORREF colour) { CreateSolidBrush(colour); }

BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }

CPen::CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
    return Attach(::CreatePen(style, width, colour));
}

CDC::~CDC() {
    // A context taken over with Attach is not owned and outlives the wrapper.
    if (Owned) DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    Owned = m_hDC != nullptr;
    return Owned ? TRUE : FALSE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Must come before the context is freed, since it selects into m_hDC.
    PutBackReplaced();
    BOOL done = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    Owned = false;
    return done;
}

BOOL CDC::Attach(HDC dc) {
    if (m_hDC || !dc) return FALSE;
    m_hDC = dc;
    Owned = false;
    return TRUE;
}

HDC CDC::Detach() {
    // The slots are forgotten, not put back: the context leaves with its present objects still
    // selected.
    FirstBitmap = FirstBrush = FirstPen = nullptr;
    Owned = false;
    return std::exchange(m_hDC, nullptr);
}

// Keeps only the first object replaced in each slot. If A is selected over the default D and then
// B over A, the slot holds D throughout, and putting D back releases B.
void CDC::RememberReplaced(HGDIOBJ replaced, HGDIOBJ* slot) {
    if (replaced && !*slot) *slot = replaced;
}

void CDC::PutBackReplaced() {
    for (HGDIOBJ* slot : {&FirstBitmap, &FirstBrush, &FirstPen}) {
        if (*slot) ::SelectObject(m_hDC, *slot);
        *slot = nullptr;
    }
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    // The object handed back is of the same kind as the one going in, so the new object's kind
    // picks the slot. A failed selection returns null, which RememberReplaced ignores.
    UINT kind = GetObjectType(object);
    HGDIOBJ replaced = ::SelectObject(m_hDC, object);
    if (kind == OBJ_BITMAP) RememberReplaced(replaced, &FirstBitmap);
    if (kind == OBJ_BRUSH) RememberReplaced(replaced, &FirstBrush);
    if (kind == OBJ_PEN) RememberReplaced(replaced, &FirstPen);
    return replaced;
}

// A null wrapper passes a null handle, whose kind is 0, so no slot changes.
HBITMAP CDC::SelectObject(CBitmap* bitmap) {
    return SelectObject(bitmap ? bitmap->m_hObject : nullptr);
}
HBRUSH CDC::SelectObject(CBrush* brush) { return SelectObject(brush ? brush->m_hObject : nullptr); }
HPEN CDC::SelectObject(CPen* pen) { return SelectObject(pen ? pen->m_hObject : nullptr); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                 DWORD rop) {
    // A null source still works for BLACKNESS and WHITENESS, which go to PatBlt without looking at
    // it; the source operations return FALSE.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY,
                    rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(const RECT* rect) {
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

COLORREF CDC::SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
COLORREF CDC::SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::SetTextPixelHeight(int pixels) { return ::SetTextPixelHeight(m_hDC, pixels); }
BOOL CDC::SetTextBold(BOOL bold) { return ::SetTextBold(m_hDC, bold); }

int CDC::DrawText(const char* text, int length, RECT* rect, UINT format) {
    return ::DrawText(m_hDC, text, length, rect, format);
}

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
