#pragma once
// The page side of the browser host (browser_host.js), as the program calls it.

#include <cstdint>

// Event kinds queued by the page.
enum BrowserEventKind : int32_t {
    BROWSER_PEN_DOWN = 1,  // A, B: screen point
    BROWSER_PEN_MOVE = 2,
    BROWSER_PEN_UP = 3,
    BROWSER_KEY = 4,            // A: the key's code (zolt_page_key's), B: BrowserKeyFlags
    BROWSER_ROTATE = 5,         // the page turned between portrait and landscape
    BROWSER_COMMAND = 6,        // A: a command for the program's main window, from the page
    BROWSER_WHEEL = 7,          // A, B: screen point; C: lines, down when positive
    BROWSER_SWIPE = 8,          // A, B: screen point; C: screen pixels a touch moved up
    BROWSER_STORE_CHANGED = 9,  // another tab of the page changed the store
    BROWSER_SETTING = 10,       // A: a BrowserSetting, B: 1 on, 0 off
};

// The page's presentation settings the program draws.
enum BrowserSetting : int32_t {
    BROWSER_DARK_BOARD = 1,
};

enum BrowserKeyFlags : int32_t {
    BROWSER_KEY_SHIFT = 1,
    BROWSER_KEY_CTRL = 2,
    BROWSER_KEY_UPPER = 4,   // a letter's capital
    BROWSER_KEY_REPEAT = 8,  // the key is held down
};

struct BrowserEvent {
    int32_t Kind;
    int32_t A;
    int32_t B;
    int32_t C;
};

extern "C" {
// The program's side, which the page calls as a key is pressed: the code of
// the key named (a capital letter, else its KeyboardEvent.code) if the
// program takes it with those flags, else 0 (the key stays the page's).
uint32_t zolt_page_key(const char* name, int32_t flags);

// Sizes the canvas to the emulated screen, starts listening and loads the
// registry file at storePath, and what was set aside beside it, from the
// page's storage.
void zolt_host_open(int width, int height, const char* storePath);
// Shows a frame of 0x00RRGGBB pixels, stride in pixels; a new size is the
// screen turned.
void zolt_host_present(const uint32_t* pixels, int width, int height, int stride);
// Yields to the page until the next display refresh.
void zolt_host_next_frame();
// Yields to the page until an event is queued.
void zolt_host_wait_event();
// Yields to the page for as long as it has other work (input, drawing).
void zolt_host_yield();
int zolt_host_take_event(BrowserEvent* out);
void zolt_host_open_url(const char* url);
// The program has ended.
void zolt_host_closed();
// The registry file is about to be read: it takes what another tab of the
// page stored since.
void zolt_host_store_reading();
// The registry file has been written: the page keeps it in its storage; 0
// when storage refused it.
int zolt_host_store_written();
// A message box opens or closes: the page reads it out.
void zolt_host_message_shown(const char* caption, const char* text);
void zolt_host_message_closed();
// The program's words for a screen reader: kind is a Narration's number.
void zolt_host_narrate(int kind, const char* text);
// Where the screen's play is (empty: none), and whether a window or the
// Menu's popup covers the game now; told on each change.
void zolt_host_view(int left, int top, int right, int bottom, int covered);
// The main window's menu as JSON, [["Restart level",32777],...]; told on
// each change.
void zolt_host_menu(const char* items);
// The program's status changed: its line and the page's view of it (JSON).
void zolt_host_status(const char* line, const char* page);
// Yields to the page until it has the pictures pack of the large set (large)
// or the small one; returns a copy of it from malloc and its size in *size.
void* zolt_host_pictures(int large, int* size);
// The program cannot go on: the page says why and stops it.
[[noreturn]] void zolt_host_fail(const char* why);
}
