#include "solver/analyse.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "solver/board_set.h"
#include "solver/expand.h"

namespace {

constexpr int UNREACHED = INT_MAX;

struct Edge {
    uint32_t To;
    uint16_t Move;  // the move as the player names it: cell, direction, columns
    uint8_t Ideas;
};

uint16_t MoveCode(const SolveMove& m) {
    return uint16_t(m.Col | m.Row << 3 | int(m.Right) << 6 | m.Columns << 7);
}

// Every reachable board once, in breadth-first order from the start, with
// the moves between them.
struct Graph {
    std::vector<Position> Boards;
    std::vector<uint32_t> First;  // board i's moves: Edges[First[i]] to Edges[First[i + 1]]
    std::vector<Edge> Edges;
    std::vector<int> Depth;  // fewest moves from the start
    int64_t Cleared = -1;    // the empty board, once reached

    size_t Size() const { return Boards.size(); }
    bool Lost(uint32_t board) const { return HasLoneBlock(Boards[board]); }
};

// Each thread keeps its graph and board set from one analysis to the next:
// the design search runs thousands of analyses, whose memory is better kept
// than given back each time.
struct Workspace {
    Graph G;
    BoardSet Seen{G.Boards};
    Expansion Run;

    Graph& Fresh() {
        G.Boards.clear();
        G.First.clear();
        G.Edges.clear();
        G.Depth.clear();
        G.Cleared = -1;
        Seen.Clear();
        return G;
    }
};

Workspace& ThisThread() {
    thread_local Workspace workspace;
    return workspace;
}

bool Followed(const Position& board) { return board.Blocks != 0 && !HasLoneBlock(board); }

// What an analysis takes for each board and each move it lists, from the
// search (the boards, their set, their moves, room for the lists' growth)
// to the measures after it (the moves into each board, distances, chances).
constexpr int64_t BYTES_PER_BOARD = 200, BYTES_PER_MOVE = 24;

bool WithinMemory(const Graph& g, int64_t limit) {
    return limit <= 0 ||
           int64_t(g.Size()) * BYTES_PER_BOARD + int64_t(g.Edges.size()) * BYTES_PER_MOVE <= limit;
}

// The boards are expanded in runs (expand.h), then taken one by one.
bool Explore(const ::Board& start, int64_t limit, int64_t memoryLimit,
             const SearchProgress& progress, Workspace* w, bool* overMemory) {
    const Room room = RoomOf(start);
    Graph* g = &w->Fresh();
    g->Boards.push_back(PositionOf(start));
    g->Depth.push_back(0);
    BoardSet& seen = w->Seen;
    seen.FindOrAdd(0);
    for (size_t node = 0; node < g->Size();) {
        size_t run = RunLength(g->Size() - node);
        w->Run.Make(room, g->Boards, node, run, Followed);
        w->Run.Of(0).Prefetch(seen, true);
        for (size_t i = 0; i < run; ++i, ++node) {
            if (progress && int64_t(node) % PROGRESS_EVERY == PROGRESS_EVERY - 1)
                progress(int64_t(g->Size()));
            if (i + 1 < run) w->Run.Of(i + 1).Prefetch(seen, true);
            g->First.push_back(uint32_t(g->Edges.size()));
            if (!WithinMemory(*g, memoryLimit)) {
                *overMemory = true;
                return false;
            }
            if (g->Boards[node].Blocks == 0) g->Cleared = int64_t(node);
            const Successors next = w->Run.Of(i);
            for (size_t k = 0; k < next.Count; ++k) {
                const BitSuccessor& s = next.Moves[k];
                g->Boards.push_back(s.After);
                int64_t found = seen.FindOrAdd(uint32_t(g->Size() - 1), next.Probes[k]);
                if (found >= 0) {
                    g->Boards.pop_back();
                } else {
                    g->Depth.push_back(g->Depth[node] + 1);
                    if (limit > 0 && int64_t(g->Size()) > limit) return false;
                }
                uint32_t to = found >= 0 ? uint32_t(found) : uint32_t(g->Size() - 1);
                g->Edges.push_back({to, MoveCode(s.Move), s.Ideas});
            }
        }
    }
    g->First.push_back(uint32_t(g->Edges.size()));
    return true;
}

// The moves into each board, as indices of Graph::Edges, with their sources.
struct Incoming {
    std::vector<uint32_t> First;
    std::vector<uint32_t> From;
    std::vector<uint32_t> EdgeOf;

    explicit Incoming(const Graph& g) : First(g.Size() + 1, 0) {
        for (const Edge& e : g.Edges) ++First[e.To + 1];
        for (size_t i = 1; i < First.size(); ++i) First[i] += First[i - 1];
        From.resize(g.Edges.size());
        EdgeOf.resize(g.Edges.size());
        std::vector<uint32_t> fill(First.begin(), First.end() - 1);
        for (uint32_t b = 0; b < g.Size(); ++b) {
            for (uint32_t e = g.First[b]; e < g.First[b + 1]; ++e) {
                uint32_t slot = fill[g.Edges[e].To]++;
                From[slot] = b;
                EdgeOf[slot] = e;
            }
        }
    }
};

// Fewest moves from each board to the empty one, without the moves that
// have any of the avoided ideas.
std::vector<int> MovesToClear(const Graph& g, const Incoming& in, uint8_t avoid) {
    std::vector<int> dist(g.Size(), UNREACHED);
    if (g.Cleared < 0) return dist;
    std::vector<uint32_t> queue{uint32_t(g.Cleared)};
    dist[g.Cleared] = 0;
    for (size_t head = 0; head < queue.size(); ++head) {
        uint32_t b = queue[head];
        for (uint32_t i = in.First[b]; i < in.First[b + 1]; ++i) {
            if (g.Edges[in.EdgeOf[i]].Ideas & avoid) continue;
            uint32_t from = in.From[i];
            if (dist[from] != UNREACHED) continue;
            dist[from] = dist[b] + 1;
            queue.push_back(from);
        }
    }
    return dist;
}

// The moves of the shortest solutions: from a board on one, to the next.
struct Shortest {
    const Graph& G;
    const std::vector<int>& ToClear;
    int Moves;

    bool OnPath(uint32_t b) const {
        return ToClear[b] != UNREACHED && G.Depth[b] + ToClear[b] == Moves;
    }
    bool Tight(uint32_t from, const Edge& e) const {
        return OnPath(from) && ToClear[e.To] != UNREACHED &&
               G.Depth[from] + 1 + ToClear[e.To] == Moves;
    }
};

// True when a shortest solution avoids every move with the idea.
bool AvoidsIdea(const Shortest& s, uint8_t idea) {
    std::vector<bool> reached(s.G.Size(), false);
    reached[0] = true;
    for (uint32_t b = 0; b < s.G.Size(); ++b) {
        if (!reached[b]) continue;
        if (int64_t(b) == s.G.Cleared) return true;
        for (uint32_t e = s.G.First[b]; e < s.G.First[b + 1]; ++e) {
            const Edge& edge = s.G.Edges[e];
            if (!(edge.Ideas & idea) && s.Tight(b, edge)) reached[edge.To] = true;
        }
    }
    return false;
}

uint8_t IdeasUsed(const Shortest& s) {
    uint8_t used = 0;
    for (uint32_t b = 0; b < s.G.Size(); ++b)
        for (uint32_t e = s.G.First[b]; e < s.G.First[b + 1]; ++e)
            if (s.Tight(b, s.G.Edges[e])) used |= s.G.Edges[e].Ideas;
    return used;
}

// Shortest solutions told apart by the moves they make, in any order: each
// board on one keeps the sorted move lists of the ways to it (at most the
// cap: every way to a board ends in a distinct solution, so a board with
// the cap means the solutions reach it too).
int64_t CountShortestSolutions(const Shortest& s) {
    using Moves = std::vector<uint16_t>;
    std::vector<std::set<Moves>> ways(s.G.Size());
    ways[0].insert(Moves{});
    for (uint32_t b = 0; b < s.G.Size(); ++b) {
        if (int64_t(b) == s.G.Cleared) return int64_t(ways[b].size());
        if (ways[b].empty()) continue;
        for (uint32_t e = s.G.First[b]; e < s.G.First[b + 1]; ++e) {
            const Edge& edge = s.G.Edges[e];
            if (!s.Tight(b, edge)) continue;
            for (const Moves& way : ways[b]) {
                if (int64_t(ways[edge.To].size()) >= SOLUTION_COUNT_CAP) break;
                Moves longer = way;
                longer.insert(std::upper_bound(longer.begin(), longer.end(), edge.Move), edge.Move);
                ways[edge.To].insert(std::move(longer));
            }
        }
        std::set<Moves>().swap(ways[b]);
    }
    return 0;
}

// The chance that a player who picks uniformly among the moves that do not
// leave a lone block clears the board. Solved one strongly connected group
// of boards at a time, groups that lead nowhere first; within a group, the
// equations exactly when it is small, by sweeps until nothing changes when it
// is large.
class WinChances {
public:
    explicit WinChances(const Graph& g)
        : Size(uint32_t(g.Size())),
          First(g.Size() + 1, 0),
          Chance(g.Size(), 0),
          Done(g.Size(), false),
          Place(g.Size(), 0) {
        std::vector<bool> lost(Size);
        for (uint32_t b = 0; b < Size; ++b) lost[b] = g.Lost(b);
        for (uint32_t b = 0; b < Size; ++b) {
            for (uint32_t e = g.First[b]; e < g.First[b + 1]; ++e)
                if (!lost[g.Edges[e].To]) To.push_back(g.Edges[e].To);
            First[b + 1] = uint32_t(To.size());
            if (int64_t(b) == g.Cleared) Chance[b] = 1;
            if (First[b + 1] == First[b]) Done[b] = true;
        }
    }

    double Of(uint32_t b) {
        Groups(b);
        return Chance[b];
    }

private:
    // Tarjan's algorithm without recursion; each group is solved as it closes.
    void Groups(uint32_t root) {
        const uint32_t NONE = UINT32_MAX;
        std::vector<uint32_t> index(Size, NONE), low(Size, 0), stack, group;
        std::vector<bool> onStack(Size, false);
        std::vector<std::pair<uint32_t, uint32_t>> frames;  // board, next choice
        uint32_t counter = 0;
        auto open = [&](uint32_t b) {
            index[b] = low[b] = counter++;
            stack.push_back(b);
            onStack[b] = true;
            frames.push_back({b, First[b]});
        };
        if (Done[root]) return;
        open(root);
        while (!frames.empty()) {
            auto& [b, next] = frames.back();
            if (next < First[b + 1]) {
                uint32_t to = To[next++];
                if (Done[to]) continue;
                if (index[to] == NONE)
                    open(to);
                else if (onStack[to])
                    low[b] = std::min(low[b], index[to]);
                continue;
            }
            uint32_t closed = b;
            frames.pop_back();
            if (!frames.empty())
                low[frames.back().first] = std::min(low[frames.back().first], low[closed]);
            if (low[closed] != index[closed]) continue;
            group.clear();
            uint32_t member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[member] = false;
                group.push_back(member);
            } while (member != closed);
            Solve(group);
        }
    }

    // A group no move leaves never reaches the empty board: its chances stay 0.
    bool Closed(const std::vector<uint32_t>& group) const {
        for (uint32_t b : group)
            for (uint32_t c = First[b]; c < First[b + 1]; ++c)
                if (Done[To[c]]) return false;
        return true;
    }

    void Solve(const std::vector<uint32_t>& group) {
        if (Closed(group))
            ;
        else if (group.size() <= DENSE_LIMIT)
            SolveExactly(group);
        else
            SolveBySweeps(group);
        for (uint32_t b : group) Done[b] = true;
    }

    // x_b - sum over b's choices inside the group of x_to / n = the same sum
    // over the choices outside, whose chances are known.
    void SolveExactly(const std::vector<uint32_t>& group) {
        const size_t n = group.size();
        std::vector<double> m(n * (n + 1), 0);
        auto at = [&](size_t r, size_t c) -> double& { return m[r * (n + 1) + c]; };
        for (size_t r = 0; r < n; ++r) Place[group[r]] = uint32_t(r);
        for (size_t r = 0; r < n; ++r) {
            uint32_t b = group[r];
            double share = 1.0 / double(First[b + 1] - First[b]);
            at(r, r) += 1;
            for (uint32_t c = First[b]; c < First[b + 1]; ++c) {
                if (Done[To[c]])
                    at(r, n) += share * Chance[To[c]];
                else
                    at(r, Place[To[c]]) -= share;
            }
        }
        for (size_t c = 0; c < n; ++c) {
            size_t pivot = c;
            for (size_t r = c + 1; r < n; ++r)
                if (std::fabs(at(r, c)) > std::fabs(at(pivot, c))) pivot = r;
            if (pivot != c)
                for (size_t k = c; k <= n; ++k) std::swap(at(c, k), at(pivot, k));
            for (size_t r = c + 1; r < n; ++r) {
                if (at(r, c) == 0) continue;
                double factor = at(r, c) / at(c, c);
                for (size_t k = c; k <= n; ++k) at(r, k) -= factor * at(c, k);
            }
        }
        for (size_t r = n; r-- > 0;) {
            double x = at(r, n);
            for (size_t k = r + 1; k < n; ++k) x -= at(r, k) * Chance[group[k]];
            Chance[group[r]] = x / at(r, r);
        }
    }

    void SolveBySweeps(const std::vector<uint32_t>& group) {
        for (int sweep = 0, changed = 1; changed && sweep < MAX_SWEEPS; ++sweep) {
            changed = 0;
            for (uint32_t b : group) {
                double sum = 0;
                for (uint32_t c = First[b]; c < First[b + 1]; ++c) sum += Chance[To[c]];
                double next = sum / double(First[b + 1] - First[b]);
                changed |= std::fabs(next - Chance[b]) > 1e-13 * next;
                Chance[b] = next;
            }
        }
    }

    static constexpr size_t DENSE_LIMIT = 120;
    static constexpr int MAX_SWEEPS = 1000000;

    uint32_t Size;
    std::vector<uint32_t> First, To;  // each board's choices: To[First[b]] to To[First[b + 1]]
    std::vector<double> Chance;
    std::vector<bool> Done;       // chance known
    std::vector<uint32_t> Place;  // row of a board in the group being solved
};

}  // namespace

LevelAnalysis AnalyseBoard(const ::Board& start, int64_t boardLimit, const SearchProgress& progress,
                           int64_t memoryLimit) {
    LevelAnalysis a;
    Workspace& workspace = ThisThread();
    if (!Explore(start, boardLimit, memoryLimit, progress, &workspace, &a.OverMemory)) return a;
    const Graph& g = workspace.G;
    a.Complete = true;
    a.Boards = int64_t(g.Size());
    Incoming in(g);
    std::vector<int> toClear = MovesToClear(g, in, 0);
    a.DeadBoards = std::count(toClear.begin(), toClear.end(), UNREACHED);
    std::set<uint32_t> firstBoards;
    for (uint32_t e = g.First[0]; e < g.First[1]; ++e) firstBoards.insert(g.Edges[e].To);
    for (uint32_t b : firstBoards) {
        ++a.FirstMoves;
        a.LosingFirstMoves += toClear[b] == UNREACHED;
    }
    if (toClear[0] == UNREACHED) return a;
    a.FewestMoves = toClear[0];
    a.WinChance = WinChances(g).Of(0);
    Shortest shortest{g, toClear, a.FewestMoves};
    a.ShortestSolutions = CountShortestSolutions(shortest);
    a.UsedIdeas = IdeasUsed(shortest);
    for (uint8_t idea : {IDEA_TRIPLE, IDEA_PULL, IDEA_PARK, IDEA_CHAIN})
        if ((a.UsedIdeas & idea) && !AvoidsIdea(shortest, idea)) a.NeededIdeas |= idea;
    if (!(a.UsedIdeas & IDEA_CHAIN))
        a.Chain = ChainUse::NONE;
    else if (!(a.NeededIdeas & IDEA_CHAIN))
        a.Chain = ChainUse::OPTIONAL;
    else
        a.Chain =
            MovesToClear(g, in, IDEA_CHAIN)[0] == UNREACHED ? ChainUse::NEEDED : ChainUse::SHORTENS;
    return a;
}

std::string IdeaNames(uint8_t ideas, const char* separator, const char* quote) {
    static const std::pair<uint8_t, const char*> NAMES[] = {{IDEA_TRIPLE, "triple"},
                                                            {IDEA_PULL, "pull-out"},
                                                            {IDEA_PARK, "parking"},
                                                            {IDEA_CHAIN, "chain"}};
    std::string names;
    for (const auto& [idea, name] : NAMES) {
        if (!(ideas & idea)) continue;
        if (!names.empty()) names += separator;
        names += std::string(quote) + name + quote;
    }
    return names;
}

const char* ChainName(ChainUse chain) {
    switch (chain) {
    case ChainUse::SHORTENS: return "shortens";
    case ChainUse::NEEDED: return "needed";
    case ChainUse::OPTIONAL: return "optional";
    default: return "none";
    }
}
