#include "solver/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace search_workers {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool THREADS = false;
#else
constexpr bool THREADS = true;
#endif

// The threads beside the caller's, started with the first search that
// asks; they wait between searches and end with the program. A round's
// tasks are taken by number from one word that also names the round, so a
// helper that wakes late takes nothing of a round after its own, and the
// caller waits only for tasks under way, not for helpers to wake.
class Pool {
public:
    Pool() {
        unsigned helpers = std::min(std::thread::hardware_concurrency(), 16u);
        for (unsigned i = 1; i < helpers; ++i) Threads.emplace_back([this] { Serve(); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(Guard);
            Stop = true;
        }
        Wake.notify_all();
        for (std::thread& t : Threads) t.join();
    }

    // False when another search has the pool.
    bool Take() { return !Threads.empty() && Using.try_lock(); }
    void Give() { Using.unlock(); }

    void Run(int count, const std::function<void(int)>& task) {
        uint64_t round;
        {
            std::lock_guard<std::mutex> lock(Guard);
            Task = &task;
            Left = count;
            round = ++Round;
            Tickets = round << 32 | uint64_t(count) << 16;
        }
        Wake.notify_all();
        Work(round);
        std::unique_lock<std::mutex> lock(Guard);
        Done.wait(lock, [&] { return Left == 0; });
    }

private:
    // Runs tasks of the round while it has some left.
    void Work(uint64_t round) {
        for (uint64_t ticket = Tickets.load();;) {
            int next = int(ticket & 0xFFFF), count = int(ticket >> 16 & 0xFFFF);
            if (ticket >> 32 != round || next >= count) return;
            if (!Tickets.compare_exchange_weak(ticket, ticket + 1)) continue;
            (*Task)(next);
            if (Left.fetch_sub(1) == 1) {
                std::lock_guard<std::mutex> lock(Guard);
                Done.notify_all();
            }
            ticket = Tickets.load();
        }
    }

    void Serve() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(Guard);
                Wake.wait(lock, [&] { return Stop || Round != seen; });
                if (Stop) return;
                seen = Round;
            }
            Work(seen);
        }
    }

    std::mutex Using;  // held by the search that has the pool
    std::mutex Guard;
    std::condition_variable Wake, Done;
    const std::function<void(int)>* Task = nullptr;  // the round's, while it has tasks
    std::atomic<uint64_t> Tickets{0};                // round << 32 | tasks << 16 | next task
    std::atomic<int> Left{0};                        // tasks not done
    uint64_t Round = 0;
    bool Stop = false;
    std::vector<std::thread> Threads;
};

thread_local bool Alone = false;

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void Run(int count, const std::function<void(int)>& task) {
    if (count > 1 && Shared() && ThePool().Take()) {
        ThePool().Run(count, task);
        ThePool().Give();
        return;
    }
    for (int i = 0; i < count; ++i) task(i);
}

bool Shared() {
    static const bool cores = std::thread::hardware_concurrency() > 1;  // asks the system
    return THREADS && !Alone && cores;
}

OnThisThread::OnThisThread() : m_Before(Alone) { Alone = true; }
OnThisThread::~OnThisThread() { Alone = m_Before; }

}  // namespace search_workers
