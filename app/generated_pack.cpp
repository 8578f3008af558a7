#include "app/generated_pack.h"

#include <array>
#include <memory>

#include "app/level_pack.h"
#include "app/status.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/progress.h"
#include "platform/ui/window.h"
#include "render/window.h"
#include "solver/design.h"
#include "solver/solver.h"

namespace {

// Boards the designer lists in one piece of idle work (a few milliseconds),
// and between two frames while the player waits for a level.
constexpr int64_t IDLE_SLICE = GAME_SEARCH_SLICE;
constexpr int64_t WAIT_SLICE = 4 * GAME_SEARCH_SLICE;

struct Generated {
    explicit Generated(uint32_t number) : Number(number), Designer(number) {
        Table.fill("");
        Fewest.fill(0);
        std::string stem =
            "-pack-" + std::to_string(number) + "-edition-" + std::to_string(PACK_EDITION);
        ValueName = "Save" + stem;
        BestValueName = "Best" + stem;
    }

    uint32_t Number;
    PackDesigner Designer;
    std::array<std::string, LEVEL_COUNT> Levels;
    std::array<const char*, LEVEL_COUNT> Table;
    std::array<int32_t, LEVEL_COUNT> Fewest;
    std::string ValueName, BestValueName;
    int Made = 0;
    int Waiting = -1;
    bool FailureShown = false;
};

std::unique_ptr<Generated> Pack;

// Takes into the table what the designer has made since.
void TakeMade() {
    Generated& p = *Pack;
    const std::vector<std::string>& made = p.Designer.Levels();
    for (; p.Made < int(made.size()); ++p.Made) {
        p.Levels[p.Made] = made[p.Made];
        p.Table[p.Made] = p.Levels[p.Made].c_str();
        p.Fewest[p.Made] = LevelFewestMoves(p.Levels[p.Made]);
    }
}

// A slice of the designer's work; true while there is more.
bool Advance(int64_t boards) {
    bool over = Pack->Designer.Step(boards);
    TakeMade();
    return !over;
}

// Said once: the pack cannot go on, and the level stays empty.
void ShowFailure(HWND window) {
    if (Pack->FailureShown) return;
    Pack->FailureShown = true;
    std::string text = "Pack " + std::to_string(Pack->Number) +
                       " cannot be made beyond this point: " + Pack->Designer.Error() + ".";
    MessageBox(window, text.c_str(), "Zolt", MB_OK);
}

// LoadLevel's wait: the window is shown (at start, the title) and a frame
// drawn after each slice until the level is there.
void WaitForLevel(int index) {
    if (index < Pack->Made) return;
    HWND window = GetMainWindow();
    ShowWindow(window, SW_SHOW);
    Pack->Waiting = index;
    UpdateGameStatus();
    while (Advance(WAIT_SLICE) && index >= Pack->Made) {
        UpdateGameStatus();
        Redraw(window);
    }
    Pack->Waiting = -1;
    UpdateGameStatus();
    if (index >= Pack->Made) ShowFailure(window);
}

}  // namespace

void UseGeneratedPack(uint32_t number) {
    Pack = std::make_unique<Generated>(number);
    LevelTable = Pack->Table.data();
    FewestMovesTable = Pack->Fewest.data();
    SetProgressValueName(Pack->ValueName.c_str());
    SetBestValueName(Pack->BestValueName.c_str());
    SetLevelWaitHook(WaitForLevel);
}

bool MakePackLevels() {
    if (Pack == nullptr) return false;
    int before = Pack->Made;
    bool more = Advance(IDLE_SLICE);
    if (Pack->Made != before) UpdateGameStatus();
    return more;
}

PackMaking GeneratedPackState() {
    if (Pack == nullptr) return {};
    return {Pack->Number, Pack->Made, Pack->Waiting};
}

std::string GeneratedPackText() {
    if (Pack == nullptr) return "";
    // The same text as zolt-solve's, once the pack is whole.
    return LevelPackText("made by zolt-solve --pack " + std::to_string(Pack->Number),
                         Pack->Designer.Levels());
}
