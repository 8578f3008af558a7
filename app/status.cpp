#include "app/status.h"

#include <algorithm>

#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/ui/window.h"

namespace {

int32_t BestOf(int level) { return Game.BestMoves[level]; }
int32_t FewestOf(int level) { return FewestMovesTable[level]; }

bool InTable(int level) { return level >= 0 && level < LEVEL_COUNT; }

}  // namespace

std::string GameStatusLine() {
    int level = Game.CurrentLevel;
    std::string line = "Level " + std::to_string(level + 1) + " - " +
                       std::to_string(Game.MoveCount) + (Game.MoveCount == 1 ? " move" : " moves");
    if (!InTable(level)) return line;
    if (BestOf(level) != 0) line += " - best " + std::to_string(BestOf(level));
    if (FewestOf(level) != 0) line += " - fewest " + std::to_string(FewestOf(level));
    return line;
}

std::string GameStatusPage() {
    // The status is plain text of digits and letters: it needs no escapes.
    std::string page = "{\"status\":\"" + GameStatusLine() +
                       "\",\"level\":" + std::to_string(Game.CurrentLevel) +
                       ",\"goto\":" + std::to_string(ID_GO_TO_LEVEL) + ",\"levels\":[";
    int reached = std::min(Game.HighestLevel, LEVEL_COUNT - 1);
    for (int level = 0; level <= reached; ++level)
        page += (level ? ",[" : "[") + std::to_string(BestOf(level)) + "," +
                std::to_string(FewestOf(level)) + "]";
    return page + "]}";
}

void UpdateGameStatus() { SetProgramStatus({GameStatusLine(), GameStatusPage()}); }
