#include "platform/host/browser/browser.h"

#include <emscripten.h>

#include <string>

#include "platform/gdi.h"
#include "platform/host/browser/browser_host.h"
#include "platform/registry.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"

namespace {

// The registry file, in memory while the page is open and copied to the
// page's storage whenever it is written.
constexpr const char* STORE_PATH = "/store/registry.reg";

void QueueBrowserEvent(const BrowserEvent& event) {
    POINT point{event.A, event.B};
    switch (event.Kind) {
    case BROWSER_PEN_DOWN: QueueStylus(StylusAction::Down, point); break;
    case BROWSER_PEN_MOVE: QueueStylus(StylusAction::Move, point); break;
    case BROWSER_PEN_UP: QueueStylus(StylusAction::Up, point); break;
    case BROWSER_KEY:
        QueueKey(static_cast<UINT>(event.A), static_cast<char>(event.B), event.C != 0);
        break;
    case BROWSER_MENU_KEY: QueueMenuKey(); break;
    case BROWSER_ROTATE: QueueRotate(); break;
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

class BrowserHost : public UiHost {
public:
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
};

// The window layer's drawn message box, also read out by the page.
int ShowMessageBoxOnPage(HWND owner, const char* text, const char* caption, UINT style) {
    zolt_host_message_shown(caption == nullptr ? "" : caption, text == nullptr ? "" : text);
    int answer = ShowMessageBox(owner, text, caption, style);
    zolt_host_message_closed();
    return answer;
}

void TakeStoreFromPage(const std::string&) { zolt_host_store_reading(); }
bool KeepStoreOnPage(const std::string&) { return zolt_host_store_written() != 0; }

// Waiting without blocking the page: the program resumes after the delay.
void SleepOnPage(DWORD milliseconds) { emscripten_sleep(milliseconds); }

}  // namespace

int RunBrowser(int (*runApplication)()) {
    SetRegistryStorePath(STORE_PATH);
    zolt_host_open(ScreenWidth(), ScreenHeight(), STORE_PATH);
    SetRegistryReadHook(&TakeStoreFromPage);
    SetRegistryWriteHook(&KeepStoreOnPage);
    BrowserHost host;
    SetUiHost(&host);
    SetMessageBoxHandler(&ShowMessageBoxOnPage);
    SleepHandler previousSleep = SetSleepHandler(&SleepOnPage);
    int code = runApplication();
    SetSleepHandler(previousSleep);
    SetMessageBoxHandler(nullptr);
    SetUiHost(nullptr);
    SetRegistryWriteHook(nullptr);
    SetRegistryReadHook(nullptr);
    zolt_host_closed();
    return code;
}
