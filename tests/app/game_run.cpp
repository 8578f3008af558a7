#include "tests/app/game_run.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "app/puzzle_app.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/registry.h"

bool StepsHost::WaitForInput() {
    if (Next < Steps.size()) {
        Steps[Next++]();
        return true;
    }
    if (Closed) return false;
    Closed = true;
    RequestClose();
    return true;
}

void RunGame(int width, int height, StepsHost& host, const std::string& store) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zolt-game-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SetRegistryStorePath((dir / "store.reg").string());
    if (!store.empty()) std::ofstream(dir / "store.reg") << store;
    Game = GameState{};
    SetupScreen(width, height);
    SetUiHost(&host);
    if (theApp.InitInstance()) theApp.Run();
    theApp.ExitInstance();
    ResetWindowSystem();
    SetUiHost(nullptr);
    std::filesystem::remove_all(dir);
}

void RunGame(int width, int height, std::vector<std::function<void()>> steps) {
    StepsHost host(std::move(steps));
    RunGame(width, height, host);
}
