// The handheld shell: task bar, menu bar with its popup, dialog controls and
// the composed screen.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/aygshell.h"
#include "platform/ui/painter.h"
#include "platform/ui/window.h"

namespace {

constexpr COLORREF BAR_TOP = RGB(28, 72, 160);
constexpr COLORREF BAR_BOTTOM = RGB(6, 30, 96);

// The one popup the shell can have open. Button and Highlight are indexes into Owner's MenuBar and
// that button's Items, so they mean something only while Open is true and Owner is live; a
// Highlight of -1 is no item. Tracking outlives the popup: it keeps the rest of a gesture from
// reaching a window after a press closed the popup.
struct PopupState {
    bool Open = false;
    bool Tracking = false;  // a stylus press began in the shell
    HWND Owner = nullptr;
    int Button = 0;
    int Highlight = -1;
};

PopupState& Popup() {
    static PopupState popup;
    return popup;
}

int TextHeight() { return 13 * ScreenScale(); }

// The window whose caption the task bar shows: the top dialog.
HWND CaptionWindow() {
    // The walk runs from the top down and skips message boxes, so while one is in front the task
    // bar goes on showing the window beneath. The result can therefore differ from TopWindow,
    // which BarStylus checks before it acts on the ok button.
    const auto& stack = WindowStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->Visible && !(*it)->IsMessageBox) return *it;
    return nullptr;
}

// The window whose menu bar shows in the strip: the top one that has a bar.
// Windows above it cover the strip where they reach into it.
HWND StripWindow() {
    const auto& stack = WindowStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->Visible && !(*it)->MenuBar.empty()) return *it;
    return nullptr;
}

RECT OkButtonRect() {
    int bar = ShellBarHeight();
    return RECT{ScreenWidth() - Px(34), Px(4), ScreenWidth() - Px(4), bar - Px(4)};
}

// Accepts null, since both CaptionWindow and TopWindow can return it. The style bit grants the
// button and DoneButtonHidden, set by SHDoneButton, takes it away again.
bool HasOkButton(HWND window) {
    return window != nullptr && (window->ExStyle & WS_EX_CAPTIONOKBTN) != 0 &&
           !window->DoneButtonHidden;
}

// Button positions are not stored: each call adds up the label widths from the left. The loop ends
// only at index, so index must name an existing button of owner. Drawing, hit testing and the
// popup's anchor all come through here, which keeps them in agreement.
RECT MenuButtonRect(HWND owner, int index) {
    RECT strip = MenuBarArea();
    int left = strip.left;
    for (int i = 0;; ++i) {
        const char* label = owner->MenuBar[i].Label.c_str();
        int width = MeasureText(label, 1000, TextHeight(), true, false).cx + Px(20);
        if (i == index) return RECT{left, strip.top, left + width, strip.bottom};
        left += width;
    }
}

int ItemHeight() { return Px(22); }

// Needs an open popup with a live owner. The box stands on the menu strip and grows upward: two
// items and a separator take 2 * Px(22) + Px(7), plus Px(4) that leaves Px(2) free above the first
// row and below the last.
RECT PopupRect() {
    const PopupState& popup = Popup();
    const MenuBarButton& button = popup.Owner->MenuBar[popup.Button];
    int width = Px(100);
    for (const MenuItemTemplate& item : button.Items)
        if (item.Id != 0)
            width = std::max<int>(
                width, MeasureText(item.Text, 1000, TextHeight(), false, false).cx + Px(28));
    int height = 0;
    for (const MenuItemTemplate& item : button.Items) height += item.Id == 0 ? Px(7) : ItemHeight();
    RECT anchor = MenuButtonRect(popup.Owner, popup.Button);
    int bottom = MenuBarArea().top;
    // Starts at its button's left edge, but moves left when it would otherwise end less than Px(2)
    // from the screen's right edge.
    int left = std::min<int>(anchor.left, ScreenWidth() - width - Px(2));
    return RECT{left, bottom - height - Px(4), left + width, bottom};
}

// The item under a screen point, -1 for none or a separator.
int PopupItemAt(POINT point) {
    RECT box = PopupRect();
    if (!PtInRect(&box, point)) return -1;
    // The same start and row heights as in DrawPopup and PopupRect; change one and the others must
    // follow, or a tap picks a different row than the one drawn.
    int y = box.top + Px(2);
    const auto& items = Popup().Owner->MenuBar[Popup().Button].Items;
    for (size_t i = 0; i < items.size(); ++i) {
        int height = items[i].Id == 0 ? Px(7) : ItemHeight();
        if (point.y >= y && point.y < y + height)
            return items[i].Id == 0 ? -1 : static_cast<int>(i);
        y += height;
    }
    return -1;
}

void DrawPopup(Painter& painter) {
    RECT box = PopupRect();
    // The shadow goes first so that the box covers all but its right edge. It stops at box.bottom,
    // which is the top of the menu strip, and so stays off the bar.
    painter.Fill(RECT{box.left + Px(3), box.top + Px(3), box.right + Px(3), box.bottom},
                 RGB(60, 60, 60));
    painter.Fill(box, SHELL_WHITE);
    painter.Frame(box, SHELL_BLACK, 1);
    int y = box.top + Px(2);
    const auto& items = Popup().Owner->MenuBar[Popup().Button].Items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Id == 0) {
            painter.Fill(RECT{box.left + Px(4), y + Px(3), box.right - Px(4), y + Px(3) + 1},
                         SHELL_GREY);
            y += Px(7);
            continue;
        }
        // One pixel in from each side, so the highlight does not paint over the frame's left and
        // right lines.
        RECT row{box.left + 1, y, box.right - 1, y + ItemHeight()};
        bool lit = static_cast<int>(i) == Popup().Highlight;
        if (lit) painter.Fill(row, SHELL_HIGHLIGHT);
        RECT text{row.left + Px(12), row.top, row.right, row.bottom};
        painter.Text(items[i].Text, text, DT_VCENTER | DT_SINGLELINE,
                     lit ? SHELL_WHITE : SHELL_BLACK, TextHeight(), false);
        y += ItemHeight();
    }
}

void DrawLogo(Painter& painter, int x, int y) {
    static constexpr COLORREF COLOURS[] = {RGB(230, 40, 200), RGB(250, 210, 20), RGB(40, 200, 70),
                                           RGB(40, 110, 250)};
    int side = Px(6);
    // Bit by bit through a two by two grid: i % 2 is the column and i / 2 the row. With a side of
    // 6, i = 3 lands 7 pixels right and 7 down, one pixel clear of its neighbours.
    for (int i = 0; i < 4; ++i) {
        int left = x + (i % 2) * (side + 1);
        int top = y + (i / 2) * (side + 1);
        painter.Fill(RECT{left, top, left + side, top + side}, COLOURS[i]);
    }
}

void DrawTaskBar(Painter& painter) {
    int bar = ShellBarHeight();
    painter.Gradient(RECT{0, 0, ScreenWidth(), bar}, BAR_TOP, BAR_BOTTOM);
    DrawLogo(painter, Px(6), (bar - Px(13)) / 2);
    HWND window = CaptionWindow();
    if (window == nullptr) return;
    RECT text{Px(26), 0, ScreenWidth() - Px(40), bar};
    painter.Text(window->Caption.c_str(), text, DT_VCENTER | DT_SINGLELINE, SHELL_WHITE, Px(15),
                 true);
    if (!HasOkButton(window)) return;
    RECT ok = OkButtonRect();
    painter.Frame(ok, SHELL_WHITE, 1);
    painter.Text("ok", ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE, SHELL_WHITE, Px(13), true);
}

// Must name everything DrawTaskBar draws from, because DrawStrip reuses the old pixels while the
// key stays the same. No window gives "-", which a window with the caption "-" does not match, as
// its key is "-|" or "-|ok".
std::string TaskBarKey() {
    HWND window = CaptionWindow();
    if (window == nullptr) return "-";
    return window->Caption + (HasOkButton(window) ? "|ok" : "|");
}

// The counterpart for DrawMenuBar: whether the owner has the input (black or grey labels), the
// labels, and which button is lit. Whatever else DrawMenuBar comes to depend on has to be added
// here, or the bar keeps its old look.
std::string MenuBarKey() {
    HWND owner = StripWindow();
    std::string key = "bar";
    if (owner == nullptr) return key;
    key += owner == TopWindow() ? "|active" : "|";
    for (const MenuBarButton& button : owner->MenuBar) key += "|" + button.Label;
    if (Popup().Open && Popup().Owner == owner) key += "|open" + std::to_string(Popup().Button);
    return key;
}

void DrawMenuBar(Painter& painter) {
    HWND owner = StripWindow();
    RECT strip = MenuBarArea();
    painter.Gradient(strip, RGB(240, 240, 240), RGB(204, 204, 204));
    painter.Fill(RECT{strip.left, strip.top, strip.right, strip.top + 1}, SHELL_GREY);
    if (owner == nullptr) return;
    bool active = owner == TopWindow();
    for (size_t i = 0; i < owner->MenuBar.size(); ++i) {
        RECT button = MenuButtonRect(owner, static_cast<int>(i));
        bool open = Popup().Open && Popup().Owner == owner && Popup().Button == static_cast<int>(i);
        if (open)
            painter.Fill(RECT{button.left, button.top + 1, button.right, button.bottom},
                         SHELL_HIGHLIGHT);
        // A lit button has white text on the highlight; otherwise grey tells that another window
        // has the input and the bar does not react.
        COLORREF colour = open ? SHELL_WHITE : active ? SHELL_BLACK : SHELL_GREY;
        painter.Text(owner->MenuBar[i].Label.c_str(), button,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, TextHeight(), true);
    }
}

// The screen's bitmap, made anew (*fresh) when the screen's size changed.
HBITMAP ScreenBitmap(bool* fresh) {
    // Kept between calls, so an unchanged screen keeps its pixels and only parts are composed. A
    // change of size deletes the old bitmap, so pixel views taken before the call are no longer
    // usable; ComposeScreen takes its view afterwards.
    static HBITMAP screen = nullptr;
    PixelView view = BitmapPixels(screen);
    *fresh = screen == nullptr || view.Width != ScreenWidth() || view.Height != ScreenHeight();
    if (*fresh) {
        if (screen != nullptr) DeleteObject(screen);
        screen = CreateBitmap(ScreenWidth(), ScreenHeight(), 1, 32, nullptr);
    }
    return screen;
}

// The client's rows from the scroll position on, as far as the window
// reaches, within part of the screen.
void CopyWindow(PixelView screen, HWND window, const RECT& part) {
    // Has to come before the surface is read, or the copy would show the picture from before the
    // window's last paint.
    DrawPendingPaint(window);
    PixelView source = BitmapPixels(window->Surface);
    const RECT& rect = window->Rect;
    // Rows that are both inside the window and left below the scroll position. A window 200 high,
    // over a surface of 300 rows scrolled to 150, shows min(200, 150) = 150 rows.
    int shown = std::min<int>(rect.bottom - rect.top, source.Height - window->ScrollY);
    int left = std::max<int>(part.left, rect.left);
    int right = std::min<int>(part.right, rect.left + source.Width);
    int top = std::max<int>(part.top, rect.top);
    int bottom = std::min<int>(part.bottom, rect.top + shown);
    // part lies within the screen, so the clipping above also keeps the copy inside the bitmap.
    // The left < right test matters for a window beside part: a negative width would turn into a
    // huge byte count. Stride counts pixels, not bytes.
    for (int y = top; y < bottom && left < right; ++y)
        std::memcpy(
            screen.Pixels + y * screen.Stride + left,
            source.Pixels + (y - rect.top + window->ScrollY) * source.Stride + (left - rect.left),
            sizeof(uint32_t) * (right - left));
}

void PickItem(int index) {
    // Owner and id are read first because CloseMenuPopup resets the state they come from. The
    // command is posted, so it runs from the message loop and not inside the input routing.
    HWND owner = Popup().Owner;
    int id = owner->MenuBar[Popup().Button].Items[index].Id;
    CloseMenuPopup();
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void MoveHighlight(int step) {
    const auto& items = Popup().Owner->MenuBar[Popup().Button].Items;
    int count = static_cast<int>(items.size());
    int index = Popup().Highlight;
    for (int tries = 0; tries < count; ++tries) {
        // Steps around the ends and past separators. With 4 items and nothing lit, up gives (4 - 1
        // + 4) % 4 = 3, the last item, and down gives (-1 + 1 + 4) % 4 = 0, the first. Adding
        // count keeps the left side of % from going negative. The loop makes at most count tries,
        // so a list without a selectable item cannot hang it.
        index = ((index < 0 && step < 0 ? count : index) + step + count) % count;
        if (items[index].Id != 0) break;
    }
    Popup().Highlight = index;
    MarkScreenChanged();
}

bool PopupStylus(StylusAction action, POINT point) {
    int item = PopupItemAt(point);
    if (action == StylusAction::Down && item < 0) {
        // A tap outside, the Menu button included, only closes the popup.
        CloseMenuPopup();
        // Set after the close, which clears it. ShellStylus then takes the moves and the lift of
        // this press too, so they do not reach the window under the popup.
        Popup().Tracking = true;
        return true;
    }
    // Moves and presses only light the item; the lift picks it. A lift over no item leaves the
    // popup open, so a tap on the Menu button opens it and a second tap chooses, while a drag from
    // the button does both in one gesture.
    Popup().Highlight = item;
    MarkScreenChanged();
    if (action == StylusAction::Up && item >= 0) PickItem(item);
    return true;
}

bool BarStylus(POINT point) {
    HWND top = TopWindow();
    if (point.y < ShellBarHeight()) {
        RECT ok = OkButtonRect();
        // The ok button shown may belong to a window under a message box; comparing with the top
        // window keeps it from answering then. The whole task bar takes the press even where it
        // has no button.
        if (HasOkButton(top) && top == CaptionWindow() && PtInRect(&ok, point))
            PostMessage(top, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return true;
    }
    RECT strip = MenuBarArea();
    // Only the top window's own bar reacts. With a window in front that has none, the press is
    // left to the scroll bar, the controls and the window, even where another window's bar is
    // drawn.
    if (top == nullptr || top->MenuBar.empty() || !PtInRect(&strip, point)) return false;
    for (size_t i = 0; i < top->MenuBar.size(); ++i) {
        RECT button = MenuButtonRect(top, static_cast<int>(i));
        if (!PtInRect(&button, point)) continue;
        Popup() = PopupState{true, false, top, static_cast<int>(i), -1};
        MarkScreenChanged();
    }
    return true;
}

// Reads the little-endian words of a menu-bar template: the menu id, the
// button count, then seven words a button (image, command, state, style,
// label string, reserved, popup index), into *buttons.
bool ReadMenuBar(UINT id, std::vector<MenuBarButton>* buttons) {
    HRSRC resource =
        FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<int>(id)), RT_RCDATA);
    DWORD size = SizeofResource(AfxGetResourceHandle(), resource);
    const BYTE* bytes =
        static_cast<const BYTE*>(LockResource(LoadResource(AfxGetResourceHandle(), resource)));
    // Only a definition: nothing is read until word is called, which happens after the null and
    // size checks below.
    auto word = [&](size_t index) {
        return static_cast<int>(bytes[2 * index] | bytes[2 * index + 1] << 8);
    };
    if (bytes == nullptr || size < 4) return false;
    int count = word(1);
    // Seven words are 14 bytes, after 4 bytes of header: two buttons need 4 + 28 = 32. All
    // failures return before the first push_back, so *buttons is untouched when the result is
    // false.
    if (size < 4 + 14u * count) return false;
    const MenuTemplate* menu = FindMenuTemplate(word(0));
    if (menu == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        // Word index of the button's record: button 1 starts at word 9, with its label at 13 and
        // its popup index at 15.
        size_t base = 2 + 7 * i;
        char label[64] = "";
        LoadString(AfxGetResourceHandle(), word(base + 4), label, sizeof label);
        size_t popup = static_cast<size_t>(word(base + 6));
        std::vector<MenuItemTemplate> items;
        // An index past the menu's popups is not an error; the button is kept with no items.
        if (popup < menu->Popups.size()) items = menu->Popups[popup].Items;
        buttons->push_back(MenuBarButton{label, word(base + 1), items});
    }
    return true;
}

}  // namespace

bool MenuPopupOpen() { return Popup().Open; }

// Harmless when nothing is open: the screen is marked only for a popup that was showing. Tracking
// is cleared too, so a caller that wants the rest of the gesture must set it again.
void CloseMenuPopup() {
    if (Popup().Open) MarkScreenChanged();
    Popup() = PopupState{};
}

bool OpenMenuPopup() {
    HWND top = TopWindow();
    if (top == nullptr || top->MenuBar.empty()) return false;
    Popup() = PopupState{true, false, top, 0, -1};
    MarkScreenChanged();
    return true;
}

// An open popup takes stylus events wherever they land. Without one, the press decides for the
// whole gesture: BarStylus says whether the shell wants it, and the moves and the lift follow that
// answer. The owner is checked first because PopupStylus reads its menu bar.
bool ShellStylus(StylusAction action, POINT point) {
    if (Popup().Open && !IsLiveWindow(Popup().Owner)) CloseMenuPopup();
    if (Popup().Open) return PopupStylus(action, point);
    if (action == StylusAction::Down) {
        Popup().Tracking = BarStylus(point);
        return Popup().Tracking;
    }
    bool tracking = Popup().Tracking;
    if (action == StylusAction::Up) Popup().Tracking = false;
    return tracking;
}

// While a popup is open it takes each key, also those it does nothing with, so that none reaches
// the window behind. Return with no item lit leaves the popup open.
bool ShellKey(UINT key) {
    if (Popup().Open && !IsLiveWindow(Popup().Owner)) CloseMenuPopup();
    if (!Popup().Open) return false;
    if (key == VK_UP) MoveHighlight(-1);
    if (key == VK_DOWN) MoveHighlight(1);
    if (key == VK_ESCAPE) CloseMenuPopup();
    if (key == VK_RETURN && Popup().Highlight >= 0) PickItem(Popup().Highlight);
    return true;
}

void PaintControls(HWND window) {
    if (window->Controls.empty()) return;
    // Pending pixels must go down first; drawn later, they would cover the controls painted here.
    DrawPendingPaint(window);
    Painter painter(window->Surface, window->Dc);
    for (const ControlRecord& control : window->Controls) {
        if (control.ClassName == "STATIC") {
            // A static paints its own background, so its text can be drawn again
            // (when a button beside it is pressed) without darkening.
            painter.Fill(control.Rect, window->Background);
            UINT format = DT_WORDBREAK | ((control.Style & SS_CENTER) != 0 ? DT_CENTER : 0);
            painter.Text(control.Text.c_str(), control.Rect, format, SHELL_BLACK,
                         DialogBaseUnits().cy, false);
            continue;
        }
        if (control.ClassName != "BUTTON") continue;
        // The low four bits of a button's style hold its type and the rest are flags, so the type
        // is compared only after masking. The default button gets a border twice as thick and bold
        // text.
        bool isDefault = (control.Style & 0xF) == BS_DEFPUSHBUTTON;
        painter.ButtonFace(control.Rect, control.Pressed, ScreenScale() * (isDefault ? 2 : 1));
        painter.Text(control.Text.c_str(), control.Rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     control.Pressed ? SHELL_WHITE : SHELL_BLACK, DialogBaseUnits().cy, isDefault);
    }
    MarkScreenChanged(window->Rect);
}

// A bar's pixels, drawn again only when what it shows changes: text is the
// costly part of a screen, and the bars rarely change between frames.
struct StripCache {
    std::string Key;
    std::vector<uint32_t> Pixels;
};

void DrawStrip(PixelView view, Painter& painter, int top, const std::string& key, StripCache& cache,
               void (*draw)(Painter&)) {
    size_t size = static_cast<size_t>(ShellBarHeight()) * view.Stride;
    uint32_t* rows = view.Pixels + static_cast<size_t>(top) * view.Stride;
    // The size is compared as well, since the copy writes all of cache.Pixels into the bitmap.
    // After a miss the strip is read back from the bitmap, so draw must cover its whole width and
    // height, or what lay underneath would be cached with it.
    if (cache.Key == key && cache.Pixels.size() == size) {
        std::copy(cache.Pixels.begin(), cache.Pixels.end(), rows);
        return;
    }
    draw(painter);
    cache.Key = key;
    cache.Pixels.assign(rows, rows + size);
}

namespace {

// What ComposeScreen composed since TakeScreenChanges last asked.
RECT& ComposedChanges() {
    static RECT changed{};
    return changed;
}

// Empty rectangles meet nothing, so the empty ScrollBarRect of a window that does not scroll has
// no effect in PartToCompose.
bool Meets(const RECT& a, const RECT& b) {
    RECT both;
    return IntersectRect(&both, &a, &b) != 0;
}

// The part of the screen to compose: what changed, or all of it where that
// reaches the shell's bars or a scroll bar, which are drawn whole.
RECT PartToCompose(bool fresh, const std::string& taskBarKey, const std::string& menuBarKey,
                   const StripCache& taskBar, const StripCache& menuBar) {
    // Taking the damage also clears it, so this may run only once for each composition, and its
    // result must then be composed in full.
    RECT whole = ScreenRect(), part = TakeScreenDamage();
    IntersectRect(&part, &part, &whole);
    if (fresh || taskBar.Key != taskBarKey || menuBar.Key != menuBarKey) return whole;
    if (IsRectEmpty(&part)) return part;
    // With bars 26 pixels high, a change in rows 100 to 150 away from scroll bars is composed
    // alone, while one in rows 20 to 40 meets the task bar and makes it the whole screen.
    RECT taskBarArea{0, 0, ScreenWidth(), ShellBarHeight()};
    bool bars = Meets(part, taskBarArea) || Meets(part, MenuBarArea());
    for (HWND window : WindowStack())
        bars = bars || (window->Visible && Meets(part, ScrollBarRect(window)));
    return bars ? whole : part;
}

}  // namespace

HBITMAP ComposeScreen() {
    static StripCache taskBar, menuBar;
    bool fresh = false;
    HBITMAP screen = ScreenBitmap(&fresh);
    PixelView view = BitmapPixels(screen);
    // The size is part of both keys, so strips cached before the screen turned are not reused
    // after it.
    std::string screenKey = std::to_string(view.Width) + "x" + std::to_string(view.Height) + "|";
    std::string taskBarKey = screenKey + TaskBarKey(), menuBarKey = screenKey + MenuBarKey();
    RECT part = PartToCompose(fresh, taskBarKey, menuBarKey, taskBar, menuBar);
    if (IsRectEmpty(&part)) return screen;
    // Added up rather than replaced: a host may compose several times before it calls
    // TakeScreenChanges, and needs the union of all those parts.
    UnionRect(&ComposedChanges(), &ComposedChanges(), &part);
    for (int y = part.top; y < part.bottom; ++y)
        std::fill(view.Pixels + y * view.Stride + part.left,
                  view.Pixels + y * view.Stride + part.right, 0u);
    HDC dc = CreateBitmapDC(screen, POINT{0, 0}, ScreenRect());
    Painter painter(screen, dc);
    // The menu bar lies over its window and under the windows above it. Where
    // part is not the whole screen, it meets no bar.
    bool bars =
        part.top == 0 && part.left == 0 && part.bottom == view.Height && part.right == view.Width;
    HWND strip = StripWindow();
    auto drawMenuBar = [&] {
        if (bars) DrawStrip(view, painter, MenuBarArea().top, menuBarKey, menuBar, DrawMenuBar);
    };
    // With no bar to show, the empty strip goes below all windows. Otherwise it is drawn straight
    // after its window, and so is read into the cache before higher windows can cover it.
    if (strip == nullptr) drawMenuBar();
    for (HWND window : WindowStack()) {
        if (!window->Visible) continue;
        CopyWindow(view, window, part);
        if (bars) DrawScrollBar(painter, window);
        if (window == strip) drawMenuBar();
    }
    // After the windows, so it covers those that reach up into it. The popup comes last and lies
    // over everything; it is not part of a cached strip.
    if (bars) DrawStrip(view, painter, 0, taskBarKey, taskBar, DrawTaskBar);
    if (Popup().Open && IsLiveWindow(Popup().Owner) && Meets(part, PopupRect())) DrawPopup(painter);
    DeleteDC(dc);
    return screen;
}

RECT TakeScreenChanges() { return std::exchange(ComposedChanges(), RECT{}); }

BOOL SHDoneButton(HWND window, DWORD state) {
    if (!IsLiveWindow(window) || (state != SHDB_SHOW && state != SHDB_HIDE)) return FALSE;
    // Kept on the window, so the choice holds until the next call. SHDB_SHOW only lifts the
    // hiding: without WS_EX_CAPTIONOKBTN the window still has no ok button.
    window->DoneButtonHidden = state == SHDB_HIDE;
    MarkScreenChanged();
    return TRUE;
}

void CMenuBar::Reset() {
    if (!IsLiveWindow(m_hOwner)) return;
    m_hOwner->MenuBar.clear();
    // An open popup indexes into the list just emptied, so it must not stay open past this point.
    CloseMenuPopup();
    MarkScreenChanged();
}

BOOL CMenuBar::InsertMenuBar(UINT id) {
    // Read into a local list first, so a template that cannot be read leaves the window's present
    // bar and size as they were.
    std::vector<MenuBarButton> buttons;
    if (!IsLiveWindow(m_hOwner) || !ReadMenuBar(id, &buttons)) return FALSE;
    m_hOwner->MenuBar = buttons;
    RECT rect = m_hOwner->Rect;
    // Shortens a window that reaches into the strip and leaves others at their height. On a 240 x
    // 320 screen with 26 pixel bars the strip starts at 294, so a window from 26 to 320 becomes
    // 268 high.
    int bottom = std::min<int>(rect.bottom, MenuBarArea().top);
    MoveWindow(m_hOwner, rect.left, rect.top, rect.right - rect.left, bottom - rect.top, TRUE);
    MarkScreenChanged();
    return TRUE;
}
