// A long seeded stream of random stylus, key, letter and menu input, and the
// page's level commands, through the real game dialog on a host of the
// test's own, in process. After every event the game record must be
// consistent. Every repaint composes a real frame, in low resolution (the
// cheapest frames).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "app/puzzle_app.h"
#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/invariants.h"
#include "platform/registry.h"
#include "platform/ui/window.h"
#include "tests/support/temp_folder.h"

namespace {

// Falls back only when the variable is unset. One set to text without leading digits gives 0, and
// "500x" gives 500, because strtol stops at the first character it can't use.
long EnvOr(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtol(value, nullptr, 10) : fallback;
}

class SoakHost : public UiHost {
public:
    SoakHost(uint32_t seed, long events) : Random(seed), Left(events) {}

    bool WaitForInput() override {
        // Checking before looking at Left means the last event is verified too, on the call that
        // asks for the close.
        if (!Consistent()) return false;
        // Left drops to -1 here, so the close is requested once. With 2 events, calls 1 and 2
        // queue input, call 3 requests the close and a fourth returns false.
        if (Left == 0) {
            --Left;
            RequestClose();
            return true;
        }
        if (Left < 0) return false;
        --Left;
        ++Events;
        Next();
        return true;
    }
    // Only counts the request and reports success, so a tap on the About link opens nothing
    // outside the test.
    bool OpenAddress(const char*) override {
        ++AddressesOpened;
        return true;
    }

    std::string Failure;
    long Events = 0;
    long AddressesOpened = 0;
    long BoardChanges = 0;
    std::set<int> Levels;

private:
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    bool Consistent() {
        // Cell codes, counts, no animation left running, the undo depth, the
        // cursor and move mode.
        if (std::string fault = GameStateFault(); !fault.empty()) return Fail(fault);
        // However often the screen turned, the game fills the room between the bars.
        RECT client{};
        GetClientRect(GetMainWindow(), &client);
        if (client.right != ScreenWidth() ||
            client.bottom != ScreenHeight() - 2 * ShellBarHeight() ||
            Game.BoardOriginX != (client.right - BOARD_SIDE * Game.TileSize) / 2)
            return Fail("the layout does not fit the screen");
        Levels.insert(Game.CurrentLevel);
        BoardChanges += Game.Board != LastBoard;
        LastBoard = Game.Board;
        return true;
    }

    bool Fail(const std::string& what) {
        Failure = "after event " + std::to_string(Events) + " (" + LastEvent + "): " + what;
        return false;
    }

    // A client point of the game window: often on a block, mostly on a cell,
    // sometimes anywhere near.
    POINT GamePoint(bool onBlock) {
        // The range runs one row past the board, so the tool buttons get presses too.
        int cell = Pick(BOARD_CELLS + BOARD_SIDE);
        // Capped at 50 tries so a board with no blocks left can't loop forever; the last cell
        // picked then stands. The cell < BOARD_CELLS test must come first, as the first pick may
        // lie past the board array.
        for (int tries = 0;
             onBlock && tries < 50 && !(cell < BOARD_CELLS && IsBlock(Game.Board[cell])); ++tries)
            cell = Pick(BOARD_CELLS);
        int side = Game.TileSize;
        // With 9 cells to a row, cell 65 is column 2, row 7; Pick(side) then chooses a pixel
        // inside it.
        POINT p{Game.BoardOriginX + cell % BOARD_SIDE * side + Pick(side),
                Game.BoardOriginY + cell / BOARD_SIDE * side + Pick(side)};
        // One point in eight ignores the grid: x from -20 to 259, y from -20 to 279, so some fall
        // left of or above the client area.
        if (Pick(8) == 0) p = {Pick(280) - 20, Pick(300) - 20};
        ClientToScreen(GetMainWindow(), &p);
        return p;
    }

    void Stylus() {
        POINT p = GamePoint(!PenDown && Pick(2) == 0);
        // With the pen down, three in five events drag and the rest lift. PenDown keeps this
        // method from sending a move or lift without a press before it.
        StylusAction action = !PenDown      ? StylusAction::Down
                              : Pick(5) < 3 ? StylusAction::Move
                                            : StylusAction::Up;
        PenDown = action != StylusAction::Up;
        QueueStylus(action, p);
        LastEvent = std::string(action == StylusAction::Down   ? "down"
                                : action == StylusAction::Move ? "move"
                                                               : "up") +
                    " " + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    void Key() {
        static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_SPACE, VK_RETURN};
        UINT key = keys[Pick(6)];
        QueueKey(key, key == VK_SPACE ? ' ' : 0);
        LastEvent = "key " + std::to_string(key);
    }

    void Letter() {
        int letter = Pick(26);
        char ch = static_cast<char>((Pick(2) ? 'a' : 'A') + letter);
        // The key code is the capital letter either way; only the character varies in case.
        QueueKey('A' + letter, ch);
        LastEvent = std::string("letter ") + ch;
    }

    // The menu's commands, and now and then the page's list of levels.
    void Menu() {
        if (Pick(10) == 0) {
            int id = ID_GO_TO_LEVEL + Pick(LEVEL_COUNT);
            QueueCommand(id);
            LastEvent = "go to " + std::to_string(id);
            return;
        }
        int id = Pick(20) == 0 ? ID_ABOUT : ID_RESTART_LEVEL + Pick(5);
        PostMessage(GetMainWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        LastEvent = "menu " + std::to_string(id);
    }

    // The About box takes taps (its link among them) and scrolls until Enter or
    // Escape closes it.
    void About() {
        int choice = Pick(5);
        if (choice == 4) {
            QueueKey(Pick(2) ? VK_UP : VK_DOWN, 0);
            LastEvent = "about scroll";
        } else if (choice < 2) {
            POINT p{Pick(Game.HiRes ? 480 : 240), Pick(Game.HiRes ? 480 : 240)};
            ClientToScreen(TopWindow(), &p);
            // Press and lift are queued together but count as one event, and PenDown is left
            // alone.
            QueueStylus(StylusAction::Down, p);
            QueueStylus(StylusAction::Up, p);
            LastEvent = "about tap";
        } else {
            QueueKey(choice == 2 ? VK_RETURN : VK_ESCAPE, 0);
            LastEvent = "about key";
        }
    }

    void Rotate() {
        QueueRotate();
        LastEvent = "rotate";
    }

    void Next() {
        if (Pick(50) == 0) return Rotate();
        // Message boxes are answered by AnswerAtRandom, so another window on top is taken to be
        // the About box. Rotation is drawn before this and so can also happen while that box is
        // open.
        if (TopWindow() != GetMainWindow()) return About();
        int kind = Pick(10);
        if (kind < 4) return Stylus();
        if (kind < 7) return Key();
        if (kind < 9) return Letter();
        Menu();
    }

    std::mt19937 Random;
    long Left;
    bool PenDown = false;
    std::string LastEvent = "none";
    Board LastBoard{};
};

// Has its own generator with a fixed seed, so ZOLT_SOAK_SEED doesn't alter its sequence. The low
// four bits of style hold the button set.
int AnswerAtRandom(HWND, const char*, const char*, UINT style) {
    static std::mt19937 random(7);
    if ((style & 0xF) != MB_YESNO) return IDOK;
    return random() % 2 ? IDYES : IDNO;
}

void NoSleep(DWORD) {}

TEST(Soak, RandomInputKeepsTheGameConsistent) {
    auto seed = static_cast<uint32_t>(EnvOr("ZOLT_SOAK_SEED", 20261218));
    long events = EnvOr("ZOLT_SOAK_EVENTS", 100000);
    TempFolder dir("zolt-soak");
    std::string store = dir / "store.reg";
    // Every level reached, so that next and previous level roam the whole table.
    std::ofstream(store)
        << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n\"Save\"=hex:3f,00,00,00\n";
    SetRegistryStorePath(store);

    SetupScreen(240, 320);
    SoakHost host(seed, events);
    SetUiHost(&host);
    SetMessageBoxHandler(&AnswerAtRandom);
    SetSleepHandler(&NoSleep);
    if (theApp.InitInstance()) theApp.Run();
    theApp.ExitInstance();
    ResetWindowSystem();
    SetMessageBoxHandler(nullptr);
    SetSleepHandler(nullptr);
    SetUiHost(nullptr);

    EXPECT_EQ(host.Failure, "") << "seed " << seed;
    EXPECT_EQ(host.Events, events) << "seed " << seed;
    EXPECT_GE(host.Levels.size(), 20u);
    EXPECT_TRUE(Game.AssetsReleased);
    std::printf(
        "%ld events, %ld board changes, %zu levels visited, %lld frames composed, "
        "%ld addresses opened\n",
        host.Events, host.BoardChanges, host.Levels.size(),
        static_cast<long long>(FramesComposed()), host.AddressesOpened);
}

}  // namespace
