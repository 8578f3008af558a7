#pragma once
// A few threads for the parts of a search that do not depend on each other
// (the successors of many boards): the caller's thread and the pool's share
// the tasks, and the caller goes on when all are done. One search has them
// at a time; another meanwhile, and a build without threads, runs its tasks
// on its own thread. Nothing a task computes depends on which thread ran it.

#include <functional>

namespace search_workers {

// Runs task(0) ... task(count - 1), each once, and returns when all have.
void Run(int count, const std::function<void(int task)>& task);
// Whether this thread's tasks may be shared with others at all.
bool Shared();

// While one lives, this thread's searches run their tasks on it alone: for
// threads that already search side by side (the design's trials).
class OnThisThread {
public:
    OnThisThread();
    ~OnThisThread();
    OnThisThread(const OnThisThread&) = delete;
    OnThisThread& operator=(const OnThisThread&) = delete;

private:
    bool m_Before;
};

}  // namespace search_workers
