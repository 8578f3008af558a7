#pragma once
// The game run in process on a host of its own, where windows, pixels and
// the game's state can be looked at between inputs.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "tests/support/screen_pixels.h"

// Runs each step at a wait for input; when none is left, closes the program.
// OnFrame, when set, runs at every screen the host is shown.
class StepsHost : public UiHost {
public:
    explicit StepsHost(std::vector<std::function<void()>> steps = {}) : Steps(std::move(steps)) {}

    bool WaitForInput() override;
    // As the headless host: idle work takes a piece between two steps.
    void TakeInput() override { WaitForInput(); }
    void ScreenChanged() override {
        if (OnFrame) OnFrame();
    }
    bool OpenAddress(const char* address) override {
        Opened.push_back(address);
        return true;
    }

    std::vector<std::function<void()>> Steps;
    std::function<void()> OnFrame;
    std::vector<std::string> Opened;

private:
    size_t Next = 0;
    bool Closed = false;
};

// The game on a width x height screen with a fresh game record and a store of
// its own (holding store, when given), until the host closes it.
void RunGame(int width, int height, StepsHost& host, const std::string& store = "");
void RunGame(int width, int height, std::vector<std::function<void()>> steps);
