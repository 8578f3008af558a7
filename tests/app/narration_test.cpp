// The game in words, as a screen reader hears it: what each command of the
// first level tells, in order, once each; nothing while a move runs. Run in
// process, on a host that keeps what it is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "tests/app/game_run.h"

namespace {

class WordsHost : public StepsHost {
public:
    using StepsHost::StepsHost;
    void OnNarration(Narration kind, const std::string& text) override {
        if (kind == Narration::Result) Results.push_back(text);
        if (kind == Narration::Status) Statuses.push_back(text);
    }
    std::vector<std::string> Results, Statuses;
};

int Answer(HWND, const char*, const char*, UINT) { return IDOK; }

TEST(Narration, TellsEachCommandsResultOnceAndNothingMidMove) {
    SetMessageBoxHandler(&Answer);
    WordsHost host;
    // The results told after each key, the status last told then.
    struct Told {
        std::vector<std::string> Results;
        std::string Status;
    };
    std::vector<Told> told;
    const std::vector<std::pair<UINT, char>> keys = {
        {VK_SPACE, ' '}, {'H', 'h'}, {VK_SPACE, ' '}, {'U', 'u'}, {'Y', 'y'}, {'Y', 'y'}, {'R', 'r'}};
    for (auto [key, ch] : keys) {
        host.Steps.push_back([&host, key, ch] {
            host.Results.clear();
            QueueKey(key, ch);
        });
        host.Steps.push_back([&] { told.push_back({host.Results, host.Statuses.back()}); });
    }
    RunGame(480, 640, host);
    SetMessageBoxHandler(nullptr);

    const std::string moved = "blue slides 3 right and falls; 2 blocks left";
    const std::vector<std::vector<std::string>> results = {
        {},
        {"Hint: blue block at column 3, row 2, aimed 3 right to column 6; Space makes the move"},
        {moved},
        {"Move undone; 2 blocks left"},
        {"Move redone: " + moved},
        {},  // nothing left to redo
        {"Level restarted; 2 blocks left"},
    };
    const std::vector<std::string> statuses = {
        "Level 1 - 0 moves - fewest 4; 2 blocks left", "Level 1 - 0 moves - fewest 4; 2 blocks left",
        "Level 1 - 1 move - fewest 4; 2 blocks left",  "Level 1 - 0 moves - fewest 4; 2 blocks left",
        "Level 1 - 1 move - fewest 4; 2 blocks left",  "Level 1 - 1 move - fewest 4; 2 blocks left",
        "Level 1 - 0 moves - fewest 4; 2 blocks left",
    };
    ASSERT_EQ(told.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(told[i].Results, results[i]) << "after key " << i;
        EXPECT_EQ(told[i].Status, statuses[i]) << "after key " << i;
    }
}

}  // namespace
