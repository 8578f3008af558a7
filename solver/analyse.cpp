#include "solver/analyse.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <tuple>

#include "solver/board_set.h"
#include "solver/expand.h"

namespace {

constexpr int UNREACHED = INT_MAX;

struct Edge {
    uint32_t To;
    uint16_t Move;  // the move as the player names it: cell, direction, columns
    uint16_t Ideas;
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

// The distinct boards one move from b by the moves keep takes, in order:
// two moves that leave the same board are one.
template <typename Keep>
void DistinctNext(const Graph& g, uint32_t b, Keep keep, std::vector<uint32_t>* next) {
    next->clear();
    for (uint32_t e = g.First[b]; e < g.First[b + 1]; ++e)
        if (keep(g.Edges[e])) next->push_back(g.Edges[e].To);
    std::sort(next->begin(), next->end());
    next->erase(std::unique(next->begin(), next->end()), next->end());
}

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
// to the measures after it (the moves into each board, distances, the
// chances' two bounds, each board's place among the solutions' boards).
constexpr int64_t BYTES_PER_BOARD = 216, BYTES_PER_MOVE = 24;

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
std::vector<int> MovesToClear(const Graph& g, const Incoming& in, uint16_t avoid) {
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
bool AvoidsIdea(const Shortest& s, uint16_t idea) {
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

uint16_t IdeasUsed(const Shortest& s) {
    uint16_t used = 0;
    for (uint32_t b = 0; b < s.G.Size(); ++b)
        for (uint32_t e = s.G.First[b]; e < s.G.First[b + 1]; ++e)
            if (s.Tight(b, s.G.Edges[e])) used |= s.G.Edges[e].Ideas;
    return used;
}

// Distinct shortest solutions: distinct sequences of boards (two moves that
// leave the same board are one step), counted up to the cap.
int64_t CountShortestSolutions(const Shortest& s) {
    std::vector<int64_t> ways(s.G.Size(), 0);
    std::vector<uint32_t> next;
    ways[0] = 1;
    for (uint32_t b = 0; b < s.G.Size(); ++b) {
        if (int64_t(b) == s.G.Cleared) return ways[b];
        if (ways[b] == 0) continue;
        DistinctNext(
            s.G, b, [&](const Edge& e) { return s.Tight(b, e); }, &next);
        for (uint32_t to : next) ways[to] = std::min(ways[to] + ways[b], SOLUTION_COUNT_CAP);
    }
    return 0;
}

// The chance that a player who picks uniformly among the moves that do not
// leave a lone block clears the board, between two bounds. Solved one
// strongly connected group of boards at a time, groups that lead nowhere
// first; within a group, the equations by elimination when it is small (both
// bounds equal, but for rounding), by sweeps when it is large: from 0 the
// chances rise towards the answer and from 1 they fall towards it, so the
// answer lies between them, and the sweeps go on until the two are close.
class WinChances {
public:
    // Boards the empty one cannot be reached from are settled at 0 at once,
    // so that every chance left to find is above 0.
    WinChances(const Graph& g, const std::vector<int>& toClear)
        : Size(uint32_t(g.Size())),
          First(g.Size() + 1, 0),
          Low(g.Size(), 0),
          High(g.Size(), 0),
          Done(g.Size(), false),
          Place(g.Size(), 0) {
        std::vector<bool> lost(Size);
        for (uint32_t b = 0; b < Size; ++b) lost[b] = g.Lost(b);
        for (uint32_t b = 0; b < Size; ++b) {
            for (uint32_t e = g.First[b]; e < g.First[b + 1]; ++e)
                if (!lost[g.Edges[e].To]) To.push_back(g.Edges[e].To);
            First[b + 1] = uint32_t(To.size());
            if (int64_t(b) == g.Cleared) Low[b] = High[b] = 1;
            if (First[b + 1] == First[b] || toClear[b] == UNREACHED) Done[b] = true;
        }
    }

    // The chance from board b, and the most it can be off.
    std::pair<double, double> Of(uint32_t b) {
        Groups(b);
        return {(Low[b] + High[b]) / 2, (High[b] - Low[b]) / 2};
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
    // over the choices outside, whose bounds are known: one column for each.
    void SolveExactly(const std::vector<uint32_t>& group) {
        const size_t n = group.size(), width = n + 2;
        std::vector<double> m(n * width, 0);
        auto at = [&](size_t r, size_t c) -> double& { return m[r * width + c]; };
        for (size_t r = 0; r < n; ++r) Place[group[r]] = uint32_t(r);
        for (size_t r = 0; r < n; ++r) {
            uint32_t b = group[r];
            double share = 1.0 / double(First[b + 1] - First[b]);
            at(r, r) += 1;
            for (uint32_t c = First[b]; c < First[b + 1]; ++c) {
                if (Done[To[c]]) {
                    at(r, n) += share * Low[To[c]];
                    at(r, n + 1) += share * High[To[c]];
                } else {
                    at(r, Place[To[c]]) -= share;
                }
            }
        }
        for (size_t c = 0; c < n; ++c) {
            size_t pivot = c;
            for (size_t r = c + 1; r < n; ++r)
                if (std::fabs(at(r, c)) > std::fabs(at(pivot, c))) pivot = r;
            if (pivot != c)
                for (size_t k = c; k < width; ++k) std::swap(at(c, k), at(pivot, k));
            for (size_t r = c + 1; r < n; ++r) {
                if (at(r, c) == 0) continue;
                double factor = at(r, c) / at(c, c);
                for (size_t k = c; k < width; ++k) at(r, k) -= factor * at(c, k);
            }
        }
        for (size_t r = n; r-- > 0;) {
            double low = at(r, n), high = at(r, n + 1);
            for (size_t k = r + 1; k < n; ++k) {
                low -= at(r, k) * Low[group[k]];
                high -= at(r, k) * High[group[k]];
            }
            Low[group[r]] = low / at(r, r);
            High[group[r]] = high / at(r, r);
        }
    }

    void SolveBySweeps(const std::vector<uint32_t>& group) {
        for (uint32_t b : group) High[b] = 1;
        for (int sweep = 0, open = 1; open && sweep < MAX_SWEEPS; ++sweep) {
            open = 0;
            for (uint32_t b : group) {
                double low = 0, high = 0;
                for (uint32_t c = First[b]; c < First[b + 1]; ++c) {
                    low += Low[To[c]];
                    high += High[To[c]];
                }
                double n = double(First[b + 1] - First[b]);
                Low[b] = std::max(Low[b], low / n);
                High[b] = std::max(Low[b], std::min(High[b], high / n));
                open |= High[b] - Low[b] > CLOSE * High[b];
            }
        }
    }

    static constexpr size_t DENSE_LIMIT = 400;
    static constexpr int MAX_SWEEPS = 100000;  // then the gap left is the error given
    static constexpr double CLOSE = 1e-12;     // the bounds' gap the sweeps stop at, relative

    uint32_t Size;
    std::vector<uint32_t> First, To;  // each board's choices: To[First[b]] to To[First[b + 1]]
    std::vector<double> Low, High;    // bounds of each board's chance
    std::vector<bool> Done;           // bounds known
    std::vector<uint32_t> Place;      // row of a board in the group being solved
};

// Every block's distance (along rows and columns) to the nearest other block
// of its colour, added up: what a greedy player brings down.
int Spread(const Position& p) {
    int spread = 0;
    for (int colour = 1; colour <= COLOUR_COUNT; ++colour) {
        uint64_t cells = p.Of(colour);
        for (uint64_t i = cells; i; i &= i - 1) {
            int a = std::countr_zero(i), nearest = INT_MAX;
            for (uint64_t j = cells & ~(uint64_t(1) << a); j; j &= j - 1) {
                int b = std::countr_zero(j);
                nearest = std::min(
                    nearest, std::abs(BitCol(a) - BitCol(b)) + std::abs(BitRow(a) - BitRow(b)));
            }
            if (nearest != INT_MAX) spread += nearest;
        }
    }
    return spread;
}

// Marks the shortest solutions' counter-intuitive moves: moves that clear
// nothing and part colours where another move would not, so that a greedy
// player would not make them (where every move parts colours, one of them is
// no surprise).
void MarkAway(Graph* g, const Shortest& s) {
    for (uint32_t b = 0; b < g->Size(); ++b) {
        if (!s.OnPath(b)) continue;
        int before = Spread(g->Boards[b]), blocks = std::popcount(g->Boards[b].Blocks);
        auto parts = [&](const Edge& edge) {
            const Position& after = g->Boards[edge.To];
            return std::popcount(after.Blocks) == blocks && Spread(after) > before;
        };
        bool greedyAlternative = false;
        for (uint32_t e = g->First[b]; e < g->First[b + 1] && !greedyAlternative; ++e)
            greedyAlternative = !parts(g->Edges[e]);
        if (!greedyAlternative) continue;
        for (uint32_t e = g->First[b]; e < g->First[b + 1]; ++e)
            if (s.Tight(b, g->Edges[e]) && parts(g->Edges[e])) g->Edges[e].Ideas |= IDEA_AWAY;
    }
}

// Distinct boards one move from b that cannot be won from.
int LosingMoves(const Graph& g, const std::vector<int>& toClear, uint32_t b) {
    std::vector<uint32_t> next;
    DistinctNext(
        g, b, [&](const Edge& e) { return toClear[e.To] == UNREACHED; }, &next);
    return int(next.size());
}

// Counter-intuitive moves, traps and planning depth (a move shows progress
// when it clears blocks or brings colours together): the least of each over
// the shortest solutions, by one pass over their boards in the order listed
// (every move of one goes to a board listed later); then the first of them.
void MeasureSolutions(const Shortest& s, const std::vector<int>& toClear, LevelAnalysis* a) {
    const Graph& g = s.G;
    const int runs = s.Moves + 1, none = INT_MAX / 2;
    std::vector<uint32_t> on;
    std::vector<int32_t> slot(g.Size(), -1);
    for (uint32_t b = 0; b < g.Size(); ++b)
        if (s.OnPath(b)) {
            slot[b] = int32_t(on.size());
            on.push_back(b);
        }
    std::vector<int> counter(on.size(), none), traps(on.size(), none), losing(on.size());
    std::vector<int> spread(on.size());
    for (size_t k = 0; k < on.size(); ++k) spread[k] = Spread(g.Boards[on[k]]);
    // plan[k * runs + r]: on reaching board k with r moves since the last
    // that showed progress, the least longest run so far.
    std::vector<int> plan(on.size() * runs, none);
    counter[0] = traps[0] = plan[0] = 0;
    for (size_t k = 0; k < on.size(); ++k) {
        uint32_t b = on[k];
        losing[k] = LosingMoves(g, toClear, b);
        int blocks = std::popcount(g.Boards[b].Blocks);
        for (uint32_t e = g.First[b]; e < g.First[b + 1]; ++e) {
            const Edge& edge = g.Edges[e];
            if (!s.Tight(b, edge)) continue;
            size_t t = size_t(slot[edge.To]);
            counter[t] = std::min(counter[t], counter[k] + ((edge.Ideas & IDEA_AWAY) ? 1 : 0));
            traps[t] = std::min(traps[t], traps[k] + losing[k]);
            bool shows = std::popcount(g.Boards[edge.To].Blocks) < blocks || spread[t] < spread[k];
            for (int r = 0; r + 1 < runs; ++r) {
                int sofar = plan[k * runs + r];
                if (sofar == none) continue;
                int& into = shows ? plan[t * runs] : plan[t * runs + r + 1];
                into = std::min(into, shows ? std::max(sofar, r + 1) : sofar);
            }
        }
    }
    size_t cleared = size_t(slot[g.Cleared]);
    a->CounterMoves = counter[cleared];
    a->Traps = traps[cleared];
    a->PlanningDepth = plan[cleared * runs];
    for (uint32_t b = 0; int64_t(b) != g.Cleared;) {
        a->LosingAlong.push_back(losing[size_t(slot[b])]);
        for (uint32_t e = g.First[b];; ++e) {
            if (!s.Tight(b, g.Edges[e])) continue;
            uint16_t code = g.Edges[e].Move;
            a->Solution.push_back({code & 7, code >> 3 & 7, (code >> 6 & 1) != 0, code >> 7});
            b = g.Edges[e].To;
            break;
        }
    }
}

// Empty cells sealed off from every block: no block could come there by
// falling and sliding, even where nothing holds it up, and the cell is under
// a wall of its column or in a room of its own (empty air above the blocks
// is no pocket).
int CountPockets(const Room& room, const Position& start) {
    constexpr uint64_t NOT_LEFT = 0x007E7E7E7E7E7E7EULL;  // cells with a cell on their left
    constexpr uint64_t NOT_RIGHT = 0x003F3F3F3F3F3F3FULL;
    auto spread = [&](uint64_t from, bool up) {
        for (uint64_t before = 0; before != from;) {
            before = from;
            from |= ((from << 8) | (up ? from >> 8 : 0) | ((from & NOT_RIGHT) << 1) |
                     ((from & NOT_LEFT) >> 1)) &
                    room.Free;
        }
        return from;
    };
    uint64_t reached = spread(start.Blocks, false), rooms = spread(start.Blocks, true);
    uint64_t covered = 0, roof = 0;
    for (int row = 0; row < INNER_SIDE; ++row) {
        uint64_t line = uint64_t(0x7F) << (row * 8);
        covered |= roof & line;
        roof = (roof | (room.Walls & line)) << 8;
    }
    return std::popcount(room.Free & ~reached & (covered | ~rooms));
}

// Blocks with empty cells on both sides of them and of what they stand on,
// standing on a wall or on such a block: a post in the air.
int CountFloating(const Room& room, const Position& p) {
    uint64_t empty = room.Free & ~p.Blocks, floating = 0;
    auto open = [&](int bit) { return (empty >> bit) & 1; };
    for (int row = INNER_SIDE - 2; row >= 0; --row) {
        for (int col = 0; col < INNER_SIDE; ++col) {
            int bit = row * 8 + col, below = bit + 8;
            if (!((p.Blocks >> bit) & 1)) continue;
            bool alone = col > 0 && col < INNER_SIDE - 1 && open(bit - 1) && open(bit + 1) &&
                         open(below - 1) && open(below + 1);
            bool post = ((room.Walls >> below) & 1) || ((floating >> below) & 1);
            if (alone && post) floating |= uint64_t(1) << bit;
        }
    }
    return std::popcount(floating);
}

}  // namespace

LevelAnalysis AnalyseBoard(const ::Board& start, int64_t boardLimit, const SearchProgress& progress,
                           int64_t memoryLimit) {
    LevelAnalysis a;
    Workspace& workspace = ThisThread();
    if (!Explore(start, boardLimit, memoryLimit, progress, &workspace, &a.OverMemory)) return a;
    Graph& g = workspace.G;
    a.Complete = true;
    a.Boards = int64_t(g.Size());
    const Room room = RoomOf(start);
    a.Pockets = CountPockets(room, g.Boards[0]);
    a.Floating = CountFloating(room, g.Boards[0]);
    Incoming in(g);
    std::vector<int> toClear = MovesToClear(g, in, 0);
    a.DeadBoards = std::count(toClear.begin(), toClear.end(), UNREACHED);
    std::vector<uint32_t> firstBoards;
    DistinctNext(
        g, 0, [](const Edge&) { return true; }, &firstBoards);
    a.FirstMoves = int(firstBoards.size());
    a.LosingFirstMoves = LosingMoves(g, toClear, 0);
    if (toClear[0] == UNREACHED) return a;
    a.FewestMoves = toClear[0];
    std::tie(a.WinChance, a.WinChanceError) = WinChances(g, toClear).Of(0);
    Shortest shortest{g, toClear, a.FewestMoves};
    MarkAway(&g, shortest);
    a.ShortestSolutions = CountShortestSolutions(shortest);
    MeasureSolutions(shortest, toClear, &a);
    a.Motif = DetectChain(room, g.Boards[0], a.Solution);
    a.UsedIdeas = IdeasUsed(shortest);
    for (int bit = 0; bit < IDEA_KINDS; ++bit) {
        uint16_t idea = uint16_t(1 << bit);
        if ((a.UsedIdeas & idea) && !AvoidsIdea(shortest, idea)) a.NeededIdeas |= idea;
    }
    if (!(a.UsedIdeas & IDEA_CHAIN))
        a.Chain = ChainUse::NONE;
    else if (!(a.NeededIdeas & IDEA_CHAIN))
        a.Chain = ChainUse::OPTIONAL;
    else
        a.Chain =
            MovesToClear(g, in, IDEA_CHAIN)[0] == UNREACHED ? ChainUse::NEEDED : ChainUse::SHORTENS;
    return a;
}

std::string IdeaNames(uint16_t ideas, const char* separator, const char* quote) {
    static const std::pair<uint16_t, const char*> NAMES[] = {
        {IDEA_TRIPLE, "triple"}, {IDEA_PULL, "pull-out"}, {IDEA_PARK, "parking"},
        {IDEA_CHAIN, "chain"},   {IDEA_DOUBLE, "double"}, {IDEA_STACK, "stacking"},
        {IDEA_TUCK, "tuck"},     {IDEA_AWAY, "away"},     {IDEA_BRIDGE, "bridge"}};
    std::string names;
    for (const auto& [idea, name] : NAMES) {
        if (!(ideas & idea)) continue;
        if (!names.empty()) names += separator;
        names += std::string(quote) + name + quote;
    }
    return names;
}

double Difficulty(const LevelAnalysis& a) {
    if (a.FewestMoves < 0) return 0;
    return 2.0 * a.CounterMoves + 1.0 * a.PlanningDepth + 0.5 * a.FewestMoves +
           0.25 * std::min(a.Traps, 24);
}

const char* ChainName(ChainUse chain) {
    switch (chain) {
    case ChainUse::SHORTENS: return "shortens";
    case ChainUse::NEEDED: return "needed";
    case ChainUse::OPTIONAL: return "optional";
    default: return "none";
    }
}
