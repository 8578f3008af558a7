/*
 * Turns the game record, the table of fewest moves and the generated pack's state into a line of
 * text and a JSON object for the hosts. The JSON embeds the line. UpdateGameStatus keeps both
 * between calls and rebuilds them only when the values they were made from differ.
 */
#include "app/status.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/generated_pack.h"
#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
#include "platform/ui/window.h"

namespace {

// Neither lookup checks its index: GameStatusLine tests InTable first, and GameStatusPage limits
// its loop.
int32_t BestOf(int level) { return Game.BestMoves[level]; }
int32_t FewestOf(int level) { return FewestMovesTable[level]; }

bool InTable(int level) { return level >= 0 && level < LEVEL_COUNT; }

// What the status is made of: while it stays, so does the status, which
// every frame would otherwise write anew.
struct StatusSource {
    int32_t Level, Moves, Highest;
    std::array<uint8_t, LEVEL_COUNT> Bests;
    const int32_t* Fewest;
    int PackMade, PackWaiting;  // a generated pack's levels made (and so their fewest moves)
    bool operator==(const StatusSource&) const = default;
};

}  // namespace

std::string GameStatusLine() {
    int level = Game.CurrentLevel;
    std::string line = "Level " + std::to_string(level + 1) + " - ";
    // Waiting is a zero-based index, hence the + 1: 9 made and 11 waited for reads "9 of 12 made".
    // The move counts are left out meanwhile.
    if (PackMaking pack = GeneratedPackState(); pack.Waiting >= 0)
        return line + "making levels: " + std::to_string(pack.Made) + " of " +
               std::to_string(pack.Waiting + 1) + " made";
    line += std::to_string(Game.MoveCount) + (Game.MoveCount == 1 ? " move" : " moves");
    if (!InTable(level)) return line;
    if (BestOf(level) != 0) line += " - best " + std::to_string(BestOf(level));
    if (FewestOf(level) != 0) line += " - fewest " + std::to_string(FewestOf(level));
    return line;
}

std::string GameStatusPage() {
    // The status is plain text of digits and letters: it needs no escapes.
    std::string page = "{\"status\":\"" + GameStatusLine() +
                       "\",\"level\":" + std::to_string(Game.CurrentLevel) +
                       ",\"goto\":" + std::to_string(ID_GO_TO_LEVEL);
    if (PackMaking pack = GeneratedPackState(); pack.Number != 0)
        page += ",\"pack\":" + std::to_string(pack.Number) +
                ",\"made\":" + std::to_string(pack.Made) +
                ",\"making\":" + std::to_string(pack.Waiting);
    page += ",\"levels\":[";
    // The limit keeps the lookups inside the tables. A highest level of 2 lists three pairs, for
    // levels 0 to 2.
    int reached = std::min(Game.HighestLevel, LEVEL_COUNT - 1);
    for (int level = 0; level <= reached; ++level)
        page += (level ? ",[" : "[") + std::to_string(BestOf(level)) + "," +
                std::to_string(FewestOf(level)) + "]";
    return page + "]}";
}

void UpdateGameStatus() {
    static std::optional<StatusSource> madeFrom;
    static ProgramStatus status;
    PackMaking pack = GeneratedPackState();
    // The fewest moves are compared by address, not by content, so the count of levels made has to
    // reveal entries filled in later.
    StatusSource now{Game.CurrentLevel, Game.MoveCount, Game.HighestLevel, Game.BestMoves,
                     FewestMovesTable,  pack.Made,      pack.Waiting};
    // The empty optional equals no source, so the first call builds the status.
    if (madeFrom != now) status = {GameStatusLine(), GameStatusPage()};
    madeFrom = now;
    SetProgramStatus(status);
}
