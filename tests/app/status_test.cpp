// What the game tells the hosts of itself for the title bar and the page:
// the status line as play goes on, each change once, and the page's list of
// the levels reached, whose commands go to a level. Run in process, on a
// host that keeps what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/generated_pack.h"
#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
#include "engine/progress.h"
#include "platform/ui/window.h"
#include "tests/app/game_run.h"

namespace {

class StatusHost : public StepsHost {
public:
    using StepsHost::StepsHost;
    void StatusChanged(const ProgramStatus& status) override { Told.push_back(status); }
    std::vector<ProgramStatus> Told;
};

std::vector<std::string> Texts;

int Record(HWND, const char* text, const char*, UINT) {
    Texts.push_back(text);
    return IDOK;
}

std::string Fewest(int level) { return std::to_string(BuiltinFewestMoves[level]); }

TEST(Status, FollowsPlayOnceAChangeAndItsListGoesToALevelReached) {
    SetMessageBoxHandler(&Record);
    Texts.clear();
    std::vector<std::string> lines;  // the line after each step
    auto keep = [&](StatusHost& host) { lines.push_back(host.Told.back().Line); };
    StatusHost host;
    auto press = [](UINT key, char ch) { return [=] { QueueKey(key, ch); }; };
    host.Steps = {press(VK_SPACE, ' '), [&] { keep(host); }, press('H', 'h'), press(VK_SPACE, ' '),
                  [&] { keep(host); }};
    for (int move = 1; move < BuiltinFewestMoves[0]; ++move) {
        host.Steps.push_back(press('H', 'h'));
        host.Steps.push_back(press(VK_SPACE, ' '));
    }
    host.Steps.push_back([&] {
        keep(host);
        QueueCommand(ID_GO_TO_LEVEL);
    });
    host.Steps.push_back([&] {
        keep(host);
        QueueCommand(ID_GO_TO_LEVEL + 5);
    });
    host.Steps.push_back([&] { keep(host); });
    RunGame(480, 640, host);
    SetMessageBoxHandler(nullptr);

    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Level 1 - 0 moves - fewest " + Fewest(0),
                         "Level 1 - 1 move - fewest " + Fewest(0),
                         "Level 2 - 0 moves - fewest " + Fewest(1),
                         "Level 1 - 0 moves - best " + Fewest(0) + " - fewest " + Fewest(0),
                         "Level 1 - 0 moves - best " + Fewest(0) + " - fewest " + Fewest(0),
                     }));
    for (size_t i = 1; i < host.Told.size(); ++i)
        EXPECT_FALSE(host.Told[i] == host.Told[i - 1]) << "told twice: " << host.Told[i].Line;
    EXPECT_EQ(host.Told.back().Page, "{\"status\":\"" + lines.back() + "\",\"level\":0,\"goto\":" +
                                         std::to_string(ID_GO_TO_LEVEL) + ",\"levels\":[[" +
                                         Fewest(0) + "," + Fewest(0) + "],[0," + Fewest(1) + "]]}");
    ASSERT_FALSE(Texts.empty());
    EXPECT_EQ(Texts.back(), "You need to solve this level first");  // level 6 is not reached
}

// Resumed at level 12 of a generated pack, the player waits while the twelve
// levels are made: the line says how far it is, then shows the level.
TEST(Status, TellsHowFarAGeneratedPackIsWhileALevelIsWaitedFor) {
    UseGeneratedPack(5);
    StatusHost host;
    RunGame(480, 640, host,
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quarndle\\Zolt]\n"
            "\"Save-pack-5-edition-1\"=hex:0b,00,00,00\n");
    int32_t fewest = FewestMovesTable[11];
    LevelTable = BuiltinLevels;
    FewestMovesTable = BuiltinFewestMoves;
    SetLevelWaitHook(nullptr);
    SetProgressValueName("Save");
    SetBestValueName("Best");

    ASSERT_GT(host.Told.size(), 3u);
    int made = -1;
    size_t told = 0;
    for (; told < host.Told.size() && host.Told[told].Line.find("making") != std::string::npos;
         ++told) {
        int now = std::stoi(
            host.Told[told].Line.substr(std::string("Level 12 - making levels: ").size()));
        EXPECT_EQ(host.Told[told].Line,
                  "Level 12 - making levels: " + std::to_string(now) + " of 12 made");
        EXPECT_GE(now, made);
        made = now;
    }
    EXPECT_EQ(made, 11);
    ASSERT_LT(told, host.Told.size());
    EXPECT_EQ(host.Told[told].Line, "Level 12 - 0 moves - fewest " + std::to_string(fewest));
    EXPECT_NE(host.Told[told].Page.find("\"pack\":5,\"made\":12,\"making\":-1,\"levels\":["),
              std::string::npos)
        << host.Told[told].Page;
    EXPECT_GT(fewest, 0);
}

}  // namespace
