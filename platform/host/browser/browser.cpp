#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gdi.h"
#include "platform/host/browser/browser_host.h"
#include "platform/host/host.h"
#include "platform/host/window_keys.h"
#include "platform/host/zolt_main.h"
#include "platform/registry.h"
#include "platform/resources.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"

namespace {

// The registry file, in memory while the page is open and copied to the
// page's storage whenever it is written.
constexpr const char* STORE_PATH = "/store/registry.reg";

unsigned Modifiers(int32_t flags) {
    return HeldModifiers((flags & BROWSER_KEY_SHIFT) != 0, (flags & BROWSER_KEY_CTRL) != 0);
}

// A swipe scrolls by whole lines of dialog text; what is left of one waits
// for the rest of the swipe.
void QueueSwipe(POINT point, int pixels) {
    static int rest = 0;
    if ((pixels > 0) != (rest > 0)) rest = 0;
    rest += pixels;
    int line = DialogBaseUnits().cy;
    QueueWheel(point, rest / line);
    rest %= line;
}

void QueueBrowserEvent(const BrowserEvent& event) {
    POINT point{event.A, event.B};
    switch (event.Kind) {
    case BROWSER_PEN_DOWN: QueueStylus(StylusAction::Down, point); break;
    case BROWSER_PEN_MOVE: QueueStylus(StylusAction::Move, point); break;
    case BROWSER_PEN_UP: QueueStylus(StylusAction::Up, point); break;
    case BROWSER_KEY:
        QueueWindowKey({static_cast<UINT>(event.A), Modifiers(event.B),
                        (event.B & BROWSER_KEY_UPPER) != 0, (event.B & BROWSER_KEY_REPEAT) != 0});
        break;
    case BROWSER_ROTATE: QueueRotate(); break;
    case BROWSER_COMMAND: QueueCommand(static_cast<UINT>(event.A)); break;
    case BROWSER_WHEEL: QueueWheel(point, event.C); break;
    case BROWSER_SWIPE: QueueSwipe(point, event.C); break;
    case BROWSER_STORE_CHANGED: RegistryChangedElsewhere(); break;
    case BROWSER_SETTING:
        if (event.A == BROWSER_DARK_BOARD) SetPresentation({.DarkBoard = event.B != 0});
        break;
    default: break;
    }
}

// Moves what the page has queued into the window layer's input queue.
bool TakePageEvents() {
    BrowserEvent event;
    bool queued = false;
    while (zolt_host_take_event(&event) != 0) {
        QueueBrowserEvent(event);
        queued = true;
    }
    return queued;
}

// Storage that refuses the store fails the write; the program's first box
// that says so is shown, and no later one (see OnMessageBox).
bool StorageRefused = false;
bool RefusalShown = false;

void TakeStoreFromPage(const std::string&) { zolt_host_store_reading(); }
bool KeepStoreOnPage(const std::string&) {
    bool kept = zolt_host_store_written() != 0;
    StorageRefused = StorageRefused || !kept;
    return kept;
}

// The commands of the main window's menu bar, separators left out.
std::string MenuItems() {
    HWND main = GetMainWindow();
    std::string items;
    if (main != nullptr)
        for (const MenuBarButton& button : main->MenuBar)
            for (const MenuItemTemplate& item : button.Items)
                if (item.Id != 0)
                    items += (items.empty() ? "[" : ",[") + JsonString(item.Text) + "," +
                             std::to_string(item.Id) + "]";
    return "[" + items + "]";
}

// What the page shows around the screen, told when it changes.
struct PageView {
    RECT Play{};
    bool Covered = false;
    std::string Menu;
    bool SameView(const PageView& other) const {
        return Play.left == other.Play.left && Play.top == other.Play.top &&
               Play.right == other.Play.right && Play.bottom == other.Play.bottom &&
               Covered == other.Covered;
    }
};

void TellPage(PageView* told) {
    HWND main = GetMainWindow();
    PageView now{PlayArea(), main == nullptr || TopWindow() != main || MenuPopupOpen(),
                 MenuItems()};
    if (!now.SameView(*told))
        zolt_host_view(now.Play.left, now.Play.top, now.Play.right, now.Play.bottom, now.Covered);
    if (now.Menu != told->Menu) zolt_host_menu(now.Menu.c_str());
    *told = now;
}

// The game draws with its large pictures on a screen this wide or wider.
constexpr int LARGE_PICTURES_WIDTH = 480;

// The program is built without its pictures: it takes the set its screen
// draws with from the page, waiting until the page has it.
void TakePictures() {
    bool large = ScreenWidth() >= LARGE_PICTURES_WIDTH;
    int size = 0;
    BYTE* bytes = static_cast<BYTE*>(zolt_host_pictures(large, &size));
    bool taken = RegisterResourcePack(bytes, static_cast<size_t>(size));
    std::free(bytes);
    if (!taken)
        zolt_host_fail(large ? "zolt-hi.pack holds no pictures" : "zolt-lo.pack holds no pictures");
}

// The page's canvas shows the screen, its pointer and keys are the stylus
// and the keys, and the registry file is kept in the page's storage, shared
// with the page's other tabs.
class BrowserHost : public Host {
public:
    int Open(std::string*) override {
        TakePictures();
        SetRegistryStorePath(STORE_PATH);
        zolt_host_open(ScreenWidth(), ScreenHeight(), STORE_PATH);
        SetRegistryReadHook(&TakeStoreFromPage);
        SetRegistryWriteHook(&KeepStoreOnPage);
        return 0;
    }

    bool WaitForInput() override {
        while (!TakePageEvents()) zolt_host_wait_event();
        m_Yielded = emscripten_get_now();
        return true;
    }

    // Idle work goes on in pieces; the page has its turn between them at
    // least every IDLE_TURN_MS.
    void TakeInput() override {
        if (emscripten_get_now() - m_Yielded >= IDLE_TURN_MS) {
            zolt_host_yield();
            m_Yielded = emscripten_get_now();
        }
        TakePageEvents();
    }

    // Every frame stays on the canvas for at least one display refresh,
    // unless the page shows moves at their end at once.
    void ScreenChanged() override {
        PixelView screen = BitmapPixels(ComposeScreen());
        zolt_host_present(screen.Pixels, screen.Width, screen.Height, screen.Stride);
        TellPage(&m_Told);
        zolt_host_next_frame();
    }

    void OnNarration(Narration kind, const std::string& text) override {
        zolt_host_narrate(static_cast<int>(kind), text.c_str());
    }

    // A browser player expects Escape to close what is open, never the game.
    bool EscapeClosesMainWindow() const override { return false; }

    bool OpenAddress(const char* address) override {
        zolt_host_open_url(address);
        return true;
    }

    // The page shows it beside the screen.
    void StatusChanged(const ProgramStatus& status) override {
        zolt_host_status(status.Line.c_str(), status.Page.c_str());
    }

    // The drawn message box, also read out by the page.
    int OnMessageBox(HWND owner, const char* text, const char* caption, UINT style) override {
        // The store's failures are the only boxes without an owner: once
        // storage has refused the store, the first says so and play goes on
        // without the others.
        if (owner == nullptr && StorageRefused) {
            if (RefusalShown) return IDOK;
            RefusalShown = true;
        }
        zolt_host_message_shown(caption == nullptr ? "" : caption, text == nullptr ? "" : text);
        int answer = Host::OnMessageBox(owner, text, caption, style);
        zolt_host_message_closed();
        return answer;
    }

    // Waiting without blocking the page: the program resumes after the delay.
    void OnSleep(DWORD milliseconds) override { emscripten_sleep(milliseconds); }

    int Close(int code) override {
        SetRegistryWriteHook(nullptr);
        SetRegistryReadHook(nullptr);
        zolt_host_closed();
        return code;
    }

private:
    static constexpr double IDLE_TURN_MS = 8;
    double m_Yielded = 0;
    PageView m_Told;
};

// --start-level N: the page's, after a reload, for the level that was in
// play (as the screen numbers it); the game starts there if it is reached.
bool AskToStartOn(const char* value) {
    std::string text = value;
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos || text[0] == '0')
        return false;
    AskStartLevel(std::stoi(text) - 1);
    return true;
}

[[maybe_unused]] const bool START_LEVEL_OPTION =
    (AddProgramOption("--start-level", "N", "start on level N if it is reached already",
                      AskToStartOn),
     true);

}  // namespace

// The page turns the screen with the window, not with a key.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t zolt_page_key(const char* name, int32_t flags) {
    UINT key = KeyNamed(KeyNames::Page, name);
    const WindowKey* row = FindWindowKey(key, Modifiers(flags));
    return row != nullptr && row->Does != KeyDoes::Rotate ? key : 0;
}

// A page that stays open never sees the program return.
std::unique_ptr<Host> MakeWindowHost(const HostOptions&) { return std::make_unique<BrowserHost>(); }

// A page has no standard input and output for a scripted run.
std::unique_ptr<Host> MakeHeadlessHost(const HostOptions&) { return nullptr; }

// The page's console, through standard I/O: the streams would carry their
// locales into the page for these lines alone.
void ReportError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", Program().Command.c_str(), message.c_str());
}

void WriteOutput(const std::string& text) { std::fputs(text.c_str(), stdout); }
