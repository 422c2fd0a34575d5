#include "BotMoves.h"

#include <algorithm>

namespace tilerise::bots {

namespace {
constexpr engine::Vec2i kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The path of places from the press (excluded) to `to`, read back from the search.
void PathTo(const std::vector<int>& parent, int width, int to, int start,
            std::vector<engine::Vec2i>& cells) {
    cells.clear();
    for (int i = to; i != start; i = parent[static_cast<std::size_t>(i)])
        cells.push_back({i % width, i / width});
    std::reverse(cells.begin(), cells.end());
}
}  // namespace

void FindDrags(const BotBoard& board, bool drops, std::vector<DragMove>& out, bool paths) {
    // The moves of the last call are written over, so their boards' storage serves again.
    std::size_t used = 0;
    auto fresh = [&]() -> DragMove& {
        if (used == out.size()) out.emplace_back();
        DragMove& m = out[used++];
        m.cells.clear();
        m.mergeInto.reset();
        m.piece = false;
        m.outcome = {};
        m.useless = false;
        return m;
    };
    const int w = board.Width(), h = board.Height();
    // The search's own lists, kept from call to call: a bot asks this many times a move.
    thread_local std::vector<int> parent;
    thread_local std::vector<engine::Vec2i> queue, piece, moved;
    thread_local std::vector<char> mergeSeen, dropSeen;
    parent.resize(static_cast<std::size_t>(w * h));
    mergeSeen.resize(static_cast<std::size_t>(w * h));
    dropSeen.resize(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = board.Value(x, y);
            if (!v) continue;
            if (board.Joined(x, y)) {
                board.Chain(x, y, piece);
                // Each piece once, from its first member in reading order.
                if (std::any_of(piece.begin(), piece.end(),
                                [&](engine::Vec2i p) { return p.y < y || (p.y == y && p.x < x); }))
                    continue;
                for (const int dx : {1, -1}) {
                    if (!board.CanShift(piece, dx, 0)) continue;
                    DragMove& move = fresh();
                    move.piece = true;
                    // Press the member whose step merges, if one does.
                    move.from = piece.front();
                    for (const engine::Vec2i m : piece)
                        if (board.Value(m.x + dx, m.y) == board.Value(m.x, m.y)) move.from = m;
                    move.cells = {{move.from.x + dx, move.from.y}};
                    move.after = board;
                    move.after.ResetStreaks();
                    moved = piece;
                    move.after.Shift(moved, dx, 0, move.outcome);
                    move.after.Settle(move.outcome);
                    move.useless = move.outcome.merges == 0;
                    if (move.useless && !drops) --used;
                }
                continue;
            }
            if (v >= 16) continue;
            // A tile closed in by other values has nowhere to go.
            const bool closedIn = std::none_of(std::begin(kSteps), std::end(kSteps), [&](auto s) {
                const engine::Vec2i q{x + s.x, y + s.y};
                if (!board.Inside(q.x, q.y)) return false;
                const int there = board.Value(q.x, q.y);
                return there == 0 || there == v;
            });
            if (closedIn) continue;
            // Search the empty places the held tile can pass through. Its own place stays
            // open only when nothing rests on it.
            const int start = y * w + x;
            const bool startOpen = y + 1 >= h || board.Value(x, y + 1) == 0;
            std::fill(parent.begin(), parent.end(), -1);
            std::fill(mergeSeen.begin(), mergeSeen.end(), 0);
            std::fill(dropSeen.begin(), dropSeen.end(), 0);
            parent[static_cast<std::size_t>(start)] = start;
            queue.assign(1, {x, y});
            for (std::size_t next = 0; next < queue.size(); ++next) {
                const engine::Vec2i p = queue[next];
                const int at = p.y * w + p.x;
                for (const engine::Vec2i s : kSteps) {
                    const engine::Vec2i q = p + s;
                    if (!board.Inside(q.x, q.y)) continue;
                    const int qi = q.y * w + q.x;
                    if (qi == start) continue;
                    const int there = board.Value(q.x, q.y);
                    if (there == v && !mergeSeen[static_cast<std::size_t>(qi)]) {
                        mergeSeen[static_cast<std::size_t>(qi)] = 1;
                        DragMove& move = fresh();
                        move.from = {x, y};
                        if (paths) PathTo(parent, w, at, start, move.cells);
                        move.mergeInto = q;
                        move.after = board;
                        move.after.ResetStreaks();
                        move.after.Set(x, y, 0);
                        // The merge counts in the column the tile came from.
                        moved.assign(1, p);
                        move.after.Set(p.x, p.y, v);
                        move.after.Shift(moved, s.x, s.y, move.outcome);
                        move.after.Settle(move.outcome);
                        continue;
                    }
                    if (there || parent[static_cast<std::size_t>(qi)] >= 0) continue;
                    if (q.x == x && q.y <= y && !startOpen) continue;
                    parent[static_cast<std::size_t>(qi)] = at;
                    queue.push_back(q);
                }
            }
            if (!drops || !startOpen) continue;
            // Drops: the first place reached in every other column, let go there.
            for (std::size_t i = 1; i < queue.size(); ++i) {
                const engine::Vec2i q = queue[i];
                if (q.x == x || dropSeen[static_cast<std::size_t>(q.x)]) continue;
                dropSeen[static_cast<std::size_t>(q.x)] = 1;
                DragMove& move = fresh();
                move.from = {x, y};
                if (paths) PathTo(parent, w, q.y * w + q.x, start, move.cells);
                move.after = board;
                move.after.ResetStreaks();
                move.after.Set(x, y, 0);
                move.after.Set(q.x, q.y, v);
                move.after.Settle(move.outcome);
                move.useless = move.outcome.merges == 0;
            }
        }
    }
    out.resize(used);
}

const std::vector<DragMove>& DragCache::For(const BotBoard& board, bool drops) {
    if (!valid_ || drops != drops_ || !(board == board_)) {
        FindDrags(board, drops, moves_);
        board_ = board;
        drops_ = drops;
        valid_ = true;
    }
    return moves_;
}

BotPlan DragPlan(const DragMove& move) {
    BotPlan plan;
    plan.kind = BotPlan::Kind::Drag;
    plan.from = move.from;
    auto centre = [](engine::Vec2i c) {
        return engine::Vec2{static_cast<float>(c.x), static_cast<float>(c.y)};
    };
    for (const engine::Vec2i c : move.cells) plan.path.push_back(centre(c));
    if (move.mergeInto) {
        const engine::Vec2 last = plan.path.empty() ? centre(move.from) : plan.path.back();
        const engine::Vec2 onto = centre(*move.mergeInto);
        plan.path.push_back(last + (onto - last) * 0.75f);
    }
    return plan;
}

}  // namespace tilerise::bots
