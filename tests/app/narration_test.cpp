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

// A key, the results it tells and the status last told after it.
struct Step {
    UINT Key;
    char Char;
    std::vector<std::string> Results;
    std::string Status;
};

TEST(Narration, TellsEachCommandsResultOnceAndNothingMidMove) {
    const std::string moved = "blue slides 3 right and falls; 2 blocks left";
    const std::string atStart = "Level 1 - 0 moves - fewest 4; 2 blocks left";
    const std::string afterOne = "Level 1 - 1 move - fewest 4; 2 blocks left";
    const std::vector<Step> steps = {
        {VK_SPACE, ' ', {}, atStart},
        {'H',
         'h',
         {"Hint: blue block at column 3, row 2, aimed 3 right to column 6; Space makes the move"},
         atStart},
        {VK_SPACE, ' ', {moved}, afterOne},
        {'U', 'u', {"Move undone; 2 blocks left"}, atStart},
        {'Y', 'y', {"Move redone: " + moved}, afterOne},
        {'Y', 'y', {}, afterOne},  // nothing left to redo
        {'R', 'r', {"Level restarted; 2 blocks left"}, atStart},
    };
    SetMessageBoxHandler(&Answer);
    WordsHost host;
    std::vector<Step> told;
    for (const Step& step : steps) {
        host.Steps.push_back([&host, step] {
            host.Results.clear();
            QueueKey(step.Key, step.Char);
        });
        host.Steps.push_back([&, step] {
            told.push_back({step.Key, step.Char, host.Results, host.Statuses.back()});
        });
    }
    RunGame(480, 640, host);
    SetMessageBoxHandler(nullptr);

    ASSERT_EQ(told.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(told[i].Results, steps[i].Results) << "after step " << i;
        EXPECT_EQ(told[i].Status, steps[i].Status) << "after step " << i;
    }
}

}  // namespace
