/*
 * Spaces calls by a due time: an early caller sleeps until it, a late one goes on at once.
 */
#include "platform/host/frame_pacer.h"

#include <chrono>
#include <thread>

void FramePacer::WaitForSlot() {
    int64_t now = m_Clock();
    if (m_Due == INT64_MIN || now >= m_Due) {
        m_Due = now + m_Period;
        return;
    }
    m_Sleep(m_Due - now);
    // Counted from the due time, not the wake-up, so oversleeping does not add up: 110 with a
    // period of 10 gives 120.
    m_Due += m_Period;
}

FramePacer SystemFramePacer(int64_t periodNs) {
    using namespace std::chrono;
    return FramePacer(
        periodNs,
        [] { return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count(); },
        [](int64_t ns) { std::this_thread::sleep_for(nanoseconds(ns)); });
}
