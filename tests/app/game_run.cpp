/*
 * Plays one whole session of the app in this process, from fresh state to teardown, with the
 * host's steps as its input.
 */
#include "tests/app/game_run.h"

#include <fstream>

#include "app/puzzle_app.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/registry.h"
#include "tests/support/temp_folder.h"

bool StepsHost::WaitForInput() {
    if (Next < Steps.size()) {
        // Next advances before the step runs, so a step that itself waits for input gets the
        // following one.
        Steps[Next++]();
        return true;
    }
    if (Closed) return false;
    // Set first, so a wait during the close returns false.
    Closed = true;
    RequestClose();
    return true;
}

void RunGame(int width, int height, StepsHost& host, const std::string& store) {
    TempFolder dir("zolt-game");
    SetRegistryStorePath(dir / "store.reg");
    if (!store.empty()) std::ofstream(dir / "store.reg") << store;
    Game = GameState{};
    SetupScreen(width, height);
    SetUiHost(&host);
    if (theApp.InitInstance()) theApp.Run();
    // Reached even when InitInstance fails.
    theApp.ExitInstance();
    ResetWindowSystem();
    SetUiHost(nullptr);
}

void RunGame(int width, int height, std::vector<std::function<void()>> steps) {
    StepsHost host(std::move(steps));
    RunGame(width, height, host);
}
