#pragma once
// Spaces presents at least one display period apart, whatever vsync does:
// under a virtual display it may be simulated or ignored, and every step of
// an animation must stay on screen for a frame.

#include <cstdint>
#include <functional>

class FramePacer {
public:
    using Clock = std::function<int64_t()>;        // nanoseconds, monotonic
    using Sleeper = std::function<void(int64_t)>;  // nanoseconds
    FramePacer(int64_t periodNs, Clock clock, Sleeper sleeper)
        : m_Period(periodNs), m_Clock(std::move(clock)), m_Sleep(std::move(sleeper)) {}

    // Waits until the next present is due and books the one after it. After
    // an idle spell the schedule restarts from now, so no burst follows.
    void WaitForSlot();

private:
    int64_t m_Period;
    Clock m_Clock;
    Sleeper m_Sleep;
    int64_t m_Due = INT64_MIN;
};

// On the steady clock, 60 Hz unless the display says otherwise.
FramePacer SystemFramePacer(int64_t periodNs = 1'000'000'000 / 60);
