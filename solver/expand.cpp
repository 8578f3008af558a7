#include "solver/expand.h"

#include <algorithm>

#include "solver/workers.h"

namespace {

constexpr size_t BOARDS_A_TASK = 64;

}  // namespace

void Successors::Prefetch(const BoardSet& set, bool lostToo) const {
    for (size_t i = 0; i < Moves.size(); ++i)
        if (lostToo || !Lost[i]) set.Prefetch(Probes[i]);
}

void Expansion::Make(const Room& room, const std::vector<Position>& keys, size_t first,
                     size_t count, bool (*expands)(const Position&)) {
    if (m_Boards.size() < count) m_Boards.resize(count);
    auto task = [&](int t) {
        size_t end = std::min(count, (size_t(t) + 1) * BOARDS_A_TASK);
        for (size_t i = size_t(t) * BOARDS_A_TASK; i < end; ++i) {
            Successors& out = m_Boards[i];
            const Position& from = keys[first + i];
            out.Moves.clear();
            if (expands == nullptr || expands(from)) GenerateMoves(room, from, &out.Moves);
            out.Probes.resize(out.Moves.size());
            out.Lost.resize(out.Moves.size());
            for (size_t k = 0; k < out.Moves.size(); ++k) {
                out.Lost[k] = HasLoneBlock(out.Moves[k].After);
                out.Probes[k] = BoardSet::Prepare(out.Moves[k].After);
            }
        }
    };
    search_workers::Run(int((count + BOARDS_A_TASK - 1) / BOARDS_A_TASK), task);
}
