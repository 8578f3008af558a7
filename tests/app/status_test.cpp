// What the game tells the hosts of itself for the title bar and the page:
// the status line as play goes on, each change once, and the page's list of
// the levels reached, whose commands go to a level. Run in process, on a
// host that keeps what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "engine/levels.h"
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

}  // namespace
