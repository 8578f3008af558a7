#pragma once
// The turned About box scrolled by the wheel, in a window and in a headless
// run scrolled by the keys: what the desktop and the Windows window tests
// share.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "virtual_display.h"

// A step: the headless run's presses ("DOWN DOWN"), the window's wheel
// notches as X buttons ("5": down, "4": up).
struct WheelStep {
    const char* Keys;
    const char* Wheel;
};

// The headless script: past the title and its hint, About from the Menu,
// then each step's presses and a shot at shotPath(step).
inline std::string AboutStepsScript(const std::vector<WheelStep>& steps,
                                    const std::function<std::string(size_t)>& shotPath) {
    std::string script = "key SPACE\nkey RETURN\nmenu 32782\n";
    for (size_t i = 0; i < steps.size(); ++i) {
        std::istringstream keys(steps[i].Keys);
        for (std::string key; keys >> key;) script += "key " + key + "\n";
        script += "shot " + shotPath(i) + "\n";
    }
    return script;
}

// The same in the window: the title and the hint, then About, the Menu's
// last item, with pause seconds between keys (a slower host needs longer).
inline int OpenAboutInWindow(const VirtualDisplay& screen, unsigned long window,
                             const std::string& pause) {
    return screen.Run("xdotool mousemove --window " + std::to_string(window) +
                      " 300 200 key space sleep " + pause + " key Return sleep " + pause +
                      " key F10 sleep " + pause + " key Up sleep " + pause + " key Return");
}

// Turns the window's wheel by a step's notches; 0 when every one was sent.
inline int TurnWheel(const VirtualDisplay& screen, unsigned long window, const WheelStep& step) {
    std::istringstream notches(step.Wheel);
    for (std::string button; notches >> button;)
        if (int failed =
                screen.Run("xdotool click --window " + std::to_string(window) + " " + button))
            return failed;
    return 0;
}
