#include <emscripten.h>

#include <string>

#include "platform/gdi.h"
#include "platform/host/browser/browser_host.h"
#include "platform/host/host.h"
#include "platform/host/window_keys.h"
#include "platform/registry.h"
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

// The page's canvas shows the screen, its pointer and keys are the stylus
// and the keys, and the registry file is kept in the page's storage, shared
// with the page's other tabs.
class BrowserHost : public Host {
public:
    int Open(std::string*) override {
        SetRegistryStorePath(STORE_PATH);
        zolt_host_open(ScreenWidth(), ScreenHeight(), STORE_PATH);
        SetRegistryReadHook(&TakeStoreFromPage);
        SetRegistryWriteHook(&KeepStoreOnPage);
        return 0;
    }

    bool WaitForInput() override {
        while (!TakePageEvents()) zolt_host_wait_event();
        return true;
    }

    // Every frame stays on the canvas for at least one display refresh.
    void ScreenChanged() override {
        PixelView screen = BitmapPixels(ComposeScreen());
        zolt_host_present(screen.Pixels, screen.Width, screen.Height, screen.Stride);
        zolt_host_next_frame();
    }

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
};

}  // namespace

// The page turns the screen with the window, not with a key.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t zolt_page_key(const char* name, int32_t flags) {
    UINT key = KeyNamed(KeyNames::Page, name);
    const WindowKey* row = FindWindowKey(key, Modifiers(flags));
    return row != nullptr && row->Does != KeyDoes::Rotate ? key : 0;
}

// A page that stays open never sees the program return.
std::unique_ptr<Host> MakeWindowHost(const HostOptions&) { return std::make_unique<BrowserHost>(); }
