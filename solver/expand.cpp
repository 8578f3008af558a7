#include "solver/expand.h"

#include <algorithm>
#include <functional>

#include "solver/workers.h"

namespace {

// A task's share of a run: below twice this a run is made on the caller's
// thread, where waking the others would cost more than they save.
constexpr size_t LEAST_A_TASK = 512;
constexpr size_t LONGEST_RUN = 4096;

}  // namespace

size_t RunLength(size_t available) {
    if (available < 2 * LEAST_A_TASK || !search_workers::Shared())
        return std::min<size_t>(available, 1);
    return std::min(available, LONGEST_RUN);
}

void Successors::Prefetch(const BoardSet& set, bool lostToo) const {
    for (size_t i = 0; i < Count; ++i)
        if (lostToo || !Lost[i]) set.Prefetch(Probes[i]);
}

// Board i is in part i * parts / count.
void Expansion::Make(const Room& room, const std::vector<Position>& keys, size_t first,
                     size_t count, bool (*expands)(const Position&)) {
    size_t parts = std::max<size_t>(1, count / LEAST_A_TASK);
    if (m_Parts.size() < parts) m_Parts.resize(parts);
    m_Count = count;
    m_PartCount = parts;
    auto task = [&](int t) {
        Part& part = m_Parts[size_t(t)];
        part.Moves.clear();
        part.Starts.clear();
        for (size_t i = count * size_t(t) / parts; i < count * (size_t(t) + 1) / parts; ++i) {
            part.Starts.push_back(part.Moves.size());
            const Position& from = keys[first + i];
            if (expands != nullptr && !expands(from)) continue;
            AppendMoves(room, from, &part.Moves);
        }
        part.Starts.push_back(part.Moves.size());
        part.Probes.resize(part.Moves.size());
        part.Lost.resize(part.Moves.size());
        for (size_t k = 0; k < part.Moves.size(); ++k) {
            part.Lost[k] = HasLoneBlock(part.Moves[k].After);
            part.Probes[k] = BoardSet::Prepare(part.Moves[k].After);
        }
    };
    // By reference: a run of one board a time makes no copy of the task on the heap.
    search_workers::Run(int(parts), std::cref(task));
}

Successors Expansion::Of(size_t i) const {
    size_t t = 0;
    while (i >= m_Count * (t + 1) / m_PartCount) ++t;
    const Part& part = m_Parts[t];
    size_t at = i - m_Count * t / m_PartCount;
    size_t begin = part.Starts[at], end = part.Starts[at + 1];
    return {part.Moves.data() + begin, part.Probes.data() + begin, part.Lost.data() + begin,
            end - begin};
}
