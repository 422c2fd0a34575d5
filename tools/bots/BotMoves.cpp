#include "BotMoves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace tilerise::bots {

namespace {
// This order also decides which of several equally short paths is found first.
constexpr engine::Vec2i kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The path of places from the press (excluded) to `to`, read back from the search.
void PathTo(const std::vector<int>& parent, const std::vector<engine::Vec2i>& place, int to,
            int start, std::vector<engine::Vec2i>& cells) {
    cells.clear();
    for (int i = to; i != start; i = parent[static_cast<std::size_t>(i)])
        cells.push_back(place[static_cast<std::size_t>(i)]);
    std::reverse(cells.begin(), cells.end());
}

// The path FindDrags's search takes from the tile at `from` to the empty place `end`: the same
// search, in the same order, over the board itself, ended once it comes to `end`.
void SearchPath(const BotBoard& board, engine::Vec2i from, engine::Vec2i end,
                std::vector<engine::Vec2i>& cells) {
    const int w = board.Width(), h = board.Height();
    thread_local std::vector<int> parent, queue;
    thread_local std::vector<engine::Vec2i> place;
    parent.assign(static_cast<std::size_t>(w * h), -1);
    place.resize(static_cast<std::size_t>(w * h));
    for (int i = 0; i < w * h; ++i) place[static_cast<std::size_t>(i)] = {i % w, i / w};
    queue.clear();
    const int start = from.y * w + from.x;
    // Its own column from its place down is closed when something rests on it.
    const bool startOpen = from.y + 1 >= h || board.Value(from.x, from.y + 1) == 0;
    parent[static_cast<std::size_t>(start)] = start;
    queue.push_back(start);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int at = queue[next];
        for (const engine::Vec2i step : kSteps) {
            const engine::Vec2i q = place[static_cast<std::size_t>(at)] + step;
            if (!board.Inside(q.x, q.y) || board.Value(q.x, q.y)) continue;
            const int qi = q.y * w + q.x;
            if (parent[static_cast<std::size_t>(qi)] >= 0) continue;
            if (!startOpen && q.x == from.x && q.y <= from.y) continue;
            parent[static_cast<std::size_t>(qi)] = at;
            if (q == end) {
                PathTo(parent, place, qi, start, cells);
                return;
            }
            queue.push_back(qi);
        }
    }
    cells.clear();
}
}  // namespace

void FindDrags(const BotBoard& board, Drops drops, std::vector<DragMove>& out, bool paths) {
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
        m.landing.reset();
        return m;
    };
    const int w = board.Width(), h = board.Height();
    // The search's own lists, kept from call to call: a bot asks this many times a move. It
    // goes over the board's values with a wall (-1) around them, so a step needs no bounds
    // check; its places are numbered on that wider grid, and `place` names them on the board.
    thread_local std::vector<int> grid, parent, queue;
    thread_local std::vector<engine::Vec2i> place, piece, moved;
    thread_local std::vector<char> mergeSeen, dropSeen;
    const int gw = w + 2;
    const auto places = static_cast<std::size_t>(gw * (h + 2));
    thread_local int placeWidth = 0;
    // Where the grid fits a word, the places of each column as bits.
    thread_local std::vector<std::uint64_t> column;
    const bool inWord = places <= 64;
    if (place.size() != places || placeWidth != gw) {
        placeWidth = gw;
        place.resize(places);
        for (std::size_t i = 0; i < places; ++i)
            place[i] = {static_cast<int>(i) % gw - 1, static_cast<int>(i) / gw - 1};
        column.assign(static_cast<std::size_t>(w), 0);
        if (inWord) {
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h + 2; ++y)
                    column[static_cast<std::size_t>(x)] |= std::uint64_t{1} << (y * gw + x + 1);
        }
    }
    const int offsets[] = {1, -1, gw, -gw};  // as kSteps
    // Where the grid fits a word, its empty places and the places of each value as bits: a
    // tile that reaches no equal one through empty places has only drops to offer, and
    // spreading over the bits finds that sooner than the search.
    // There the search needs no grid of values, and only the tiles in `visit` have moves to
    // offer: without drops, the joined ones and those whose value is found twice.
    std::uint64_t empty = 0, visit = 0, joined = 0;
    std::array<std::uint64_t, 17> ofValue{};
    if (inWord) {
        const std::int8_t* values = board.Values();
        const std::uint8_t* links = board.AllLinks();
        for (int y = 0, i = 0; y < h; ++y) {
            std::uint64_t bit = std::uint64_t{1} << ((y + 1) * gw + 1);
            for (int x = 0; x < w; ++x, ++i, bit <<= 1) {
                const int v = values[i];
                if (v == 0) {
                    empty |= bit;
                    continue;
                }
                if (v > 0 && v < 17) ofValue[static_cast<std::size_t>(v)] |= bit;
                if (links[i]) joined |= bit;
            }
        }
        visit = joined;
        for (int v = 1; v < 17; ++v) {
            const std::uint64_t tiles = ofValue[static_cast<std::size_t>(v)];
            if (drops != Drops::None || (tiles & (tiles - 1))) visit |= tiles;
        }
    } else {
        grid.assign(places, -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                grid[static_cast<std::size_t>((y + 1) * gw + x + 1)] = board.Value(x, y);
    }
    auto spread = [gw](std::uint64_t s) { return s | s << 1 | s >> 1 | s << gw | s >> gw; };
    // The regions of connected empty places found so far.
    std::array<std::uint64_t, 16> regions;
    int regionCount = 0;
    // The places a tile at `self` reaches through every empty place: the regions met before
    // serve again, as a tile next to one reaches all of it.
    auto reachOver = [&](std::uint64_t self) {
        std::uint64_t reach = self;
        std::uint64_t next = spread(self) & empty;
        for (int r = 0; r < regionCount && next; ++r) {
            if (!(next & regions[static_cast<std::size_t>(r)])) continue;
            reach |= regions[static_cast<std::size_t>(r)];
            next &= ~regions[static_cast<std::size_t>(r)];
        }
        while (next) {
            std::uint64_t region = next & (~next + 1);
            for (std::uint64_t wider = region | (spread(region) & empty); wider != region;
                 wider = region | (spread(region) & empty))
                region = wider;
            if (regionCount < static_cast<int>(regions.size()))
                regions[static_cast<std::size_t>(regionCount++)] = region;
            reach |= region;
            next &= ~region;
        }
        return reach;
    };
    parent.resize(places);
    mergeSeen.resize(places);
    dropSeen.resize(static_cast<std::size_t>(w));
    // Every place joins the search's queue at most once.
    queue.resize(places);
    const int* const values = grid.data();
    int* const from = parent.data();
    char* const seen = mergeSeen.data();
    int* const waiting = queue.data();
    // Whether the board is at rest, asked at the first drop (-1 before).
    int atRest = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inWord) {
                // On to the next tile to visit in the row.
                const std::uint64_t rest =
                    (visit >> ((y + 1) * gw + 1 + x)) & ((std::uint64_t{1} << (w - x)) - 1);
                if (!rest) break;
                x += std::countr_zero(rest);
            }
            const int v = board.Value(x, y);
            if (!v) continue;
            if (board.Joined(x, y)) {
                if (board.JoinedToEarlier(x, y)) continue;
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
                    move.end = move.cells.front();
                    move.after = board;
                    move.after.ResetStreaks();
                    moved = piece;
                    move.after.Shift(moved, dx, 0, move.outcome);
                    // A step that merges nothing is left out, unless every drop is asked for.
                    if (drops != Drops::All && move.outcome.merges == 0 && !move.after.MayMerge()) {
                        --used;
                        continue;
                    }
                    move.after.Settle(move.outcome);
                    move.useless = move.outcome.merges == 0;
                    if (move.useless && drops != Drops::All) --used;
                }
                continue;
            }
            if (v >= 16) continue;
            // A tile closed in by other values has nowhere to go.
            const int start = (y + 1) * gw + x + 1;
            const bool closedIn =
                inWord ? !(spread(std::uint64_t{1} << start) &
                           (empty | ofValue[static_cast<std::size_t>(v)]) &
                           ~(std::uint64_t{1} << start))
                       : std::none_of(std::begin(offsets), std::end(offsets), [&](int o) {
                             const int there = grid[static_cast<std::size_t>(start + o)];
                             return there == 0 || there == v;
                         });
            if (closedIn) continue;
            // Search the empty places the held tile can pass through. Its own place stays
            // open only when nothing rests on it.
            const bool startOpen = y + 1 >= h || board.Value(x, y + 1) == 0;
            bool tileDrops = drops != Drops::None && startOpen;
            // On a board at rest a tile that no joint reaches holds nothing up once lifted.
            const bool holdsNothing = tileDrops && !board.Reached(x, y);
            // Then a drop of it merges only when it lands on its own value: when the bits tell
            // that none can, only the merges are looked for.
            bool landingsToSee = false;
            if (tileDrops && drops == Drops::Merging && inWord && holdsNothing) {
                if (atRest < 0) atRest = board.AtRest() ? 1 : 0;
                landingsToSee = atRest != 0;
            }
            // The equal tiles the search has still to find, when the bits told which: with no
            // drops to offer it ends at the last of them.
            std::uint64_t unfound = 0;
            bool toTheLast = false;
            if (inWord && (!tileDrops || landingsToSee)) {
                const std::uint64_t self = std::uint64_t{1} << start;
                const std::uint64_t equal = ofValue[static_cast<std::size_t>(v)] & ~self;
                if (!equal) continue;
                // Its own column from its place down is closed when something rests on it.
                const std::uint64_t open =
                    startOpen ? empty
                              : empty & ~(column[static_cast<std::size_t>(x)] & ((self << 1) - 1));
                // No equal tile next to it or to an open place: none is reached.
                if (!(spread(open | self) & equal)) continue;
                std::uint64_t reach = self;
                if (open == empty) {
                    reach = reachOver(self);
                } else {
                    for (std::uint64_t wider = reach | (spread(reach) & open); wider != reach;
                         wider = reach | (spread(reach) & open))
                        reach = wider;
                }
                unfound = spread(reach) & equal;
                // A place it reaches over an equal tile in another column: a drop there may
                // merge, and the search goes on as with every drop.
                if (!landingsToSee ||
                    !((equal << gw) & reach & ~column[static_cast<std::size_t>(x)]))
                    tileDrops = false;
            }
            if (inWord && !tileDrops) {
                // Only merges: none unless the bits found an equal tile it reaches.
                if (!unfound) continue;
                toTheLast = true;
            }
            // With drops the search ends too, once it has found every equal tile it reaches
            // and come to each other column it reaches (bit x for column x): nothing it meets
            // after that makes a move.
            std::uint32_t unseen = 0;
            if (inWord && tileDrops) {
                const std::uint64_t self = std::uint64_t{1} << start;
                const std::uint64_t reach = reachOver(self);
                unfound = spread(reach) & ofValue[static_cast<std::size_t>(v)] & ~self;
                for (int c = 0; c < w; ++c)
                    if (c != x && (reach & column[static_cast<std::size_t>(c)]))
                        unseen |= std::uint32_t{1} << c;
                toTheLast = true;
            }
            // A merge into the equal tile at `qi`, stepped onto from `at` along kSteps[k].
            auto merge = [&](int at, int qi, int k) {
                const engine::Vec2i p = place[static_cast<std::size_t>(at)];
                DragMove& move = fresh();
                move.from = {x, y};
                move.end = p;
                if (paths) PathTo(parent, place, at, start, move.cells);
                move.mergeInto = place[static_cast<std::size_t>(qi)];
                move.after = board;
                move.after.ResetStreaks();
                move.after.Set(x, y, 0);
                // The merge counts in the column the tile came from.
                moved.assign(1, p);
                move.after.Set(p.x, p.y, v);
                move.after.Shift(moved, kSteps[k].x, kSteps[k].y, move.outcome);
                const engine::Vec2i onto = place[static_cast<std::size_t>(qi)];
                if (!board.Joined(onto.x, onto.y) && !board.Reached(onto.x, onto.y)) {
                    if (atRest < 0) atRest = board.AtRest() ? 1 : 0;
                    if (atRest && move.after.SettleMerge({x, y}, onto)) return;
                }
                move.after.Settle(move.outcome);
            };
            std::fill(dropSeen.begin(), dropSeen.end(), 0);
            from[start] = start;
            waiting[0] = start;
            int queued = 1;
            if (inWord) {
                // The places still open to the held tile and the equal tiles not yet found, as
                // bits.
                const std::uint64_t self = std::uint64_t{1} << start;
                std::uint64_t open =
                    startOpen ? empty
                              : empty & ~(column[static_cast<std::size_t>(x)] & ((self << 1) - 1));
                std::uint64_t equal = ofValue[static_cast<std::size_t>(v)] & ~self;
                for (int next = 0; next < queued && !(toTheLast && !unfound && !unseen); ++next) {
                    const int at = waiting[next];
                    // The step along kSteps[k], to the place at + offset.
                    auto step = [&](int k, int offset) {
                        const int qi = at + offset;
                        const std::uint64_t bit = std::uint64_t{1} << qi;
                        if (!((equal | open) & bit)) return;
                        if (equal & bit) {
                            equal &= ~bit;
                            unfound &= ~bit;
                            merge(at, qi, k);
                            return;
                        }
                        open &= ~bit;
                        from[qi] = at;
                        if (unseen)
                            unseen &= ~(std::uint32_t{1} << place[static_cast<std::size_t>(qi)].x);
                        waiting[queued++] = qi;
                    };
                    step(0, 1);
                    step(1, -1);
                    step(2, gw);
                    step(3, -gw);
                }
            } else {
                std::fill_n(from, places, -1);
                std::fill_n(seen, places, 0);
                from[start] = start;
                for (int next = 0; next < queued; ++next) {
                    const int at = waiting[next];
                    for (int k = 0; k < 4; ++k) {
                        const int qi = at + offsets[k];
                        const int there = values[qi];
                        if (there < 0 || qi == start) continue;
                        if (there == v && !seen[qi]) {
                            seen[qi] = 1;
                            merge(at, qi, k);
                            continue;
                        }
                        if (there || from[qi] >= 0) continue;
                        // Its own column from its place down, when something rests on it.
                        if (!startOpen && qi <= start && (start - qi) % gw == 0) continue;
                        from[qi] = at;
                        waiting[queued++] = qi;
                    }
                }
            }
            if (!tileDrops) continue;
            // Drops: the first place reached in every other column, let go there.
            for (int i = 1; i < queued; ++i) {
                const engine::Vec2i q = place[static_cast<std::size_t>(waiting[i])];
                if (q.x == x || dropSeen[static_cast<std::size_t>(q.x)]) continue;
                dropSeen[static_cast<std::size_t>(q.x)] = 1;
                DragMove& move = fresh();
                move.from = {x, y};
                move.end = q;
                if (paths) PathTo(parent, place, waiting[i], start, move.cells);
                move.after = board;
                move.after.ResetStreaks();
                move.after.Set(x, y, 0);
                // Then the tile only falls to the top of its new column: when it lands on
                // another value nothing else moves, and the settling is known.
                if (atRest < 0) atRest = board.AtRest() ? 1 : 0;
                int land = q.y;
                while (land > 0 && board.Value(q.x, land - 1) == 0) --land;
                if (atRest && holdsNothing && (land == 0 || board.Value(q.x, land - 1) != v)) {
                    for (int yy = land; yy <= q.y; ++yy) move.after.Set(q.x, yy, 0);
                    move.after.Set(q.x, land, v);
                    move.useless = true;
                    move.landing = engine::Vec2i{q.x, land};
                    if (drops != Drops::All) --used;
                    continue;
                }
                move.after.Set(q.x, q.y, v);
                if (drops != Drops::All && !move.after.MayMerge()) {
                    --used;
                    continue;
                }
                move.after.Settle(move.outcome);
                move.useless = move.outcome.merges == 0;
                if (move.useless && drops != Drops::All) --used;
            }
        }
    }
    out.resize(used);
}

const std::vector<DragMove>& DragCache::For(const BotBoard& board, Drops drops) {
    if (!valid_ || drops != drops_ || !(board == board_)) {
        FindDrags(board, drops, moves_, false);
        ++found_;
        board_ = board;
        drops_ = drops;
        valid_ = true;
    }
    return moves_;
}

BotPlan DragPlan(const BotBoard& board, const DragMove& move) {
    BotPlan plan;
    plan.kind = BotPlan::Kind::Drag;
    plan.from = move.from;
    auto centre = [](engine::Vec2i c) {
        return engine::Vec2{static_cast<float>(c.x), static_cast<float>(c.y)};
    };
    if (move.cells.empty() && !(move.end == move.from)) {
        thread_local std::vector<engine::Vec2i> cells;
        SearchPath(board, move.from, move.end, cells);
        for (const engine::Vec2i c : cells) plan.path.push_back(centre(c));
    }
    for (const engine::Vec2i c : move.cells) plan.path.push_back(centre(c));
    if (move.mergeInto) {
        const engine::Vec2 last = plan.path.empty() ? centre(move.from) : plan.path.back();
        const engine::Vec2 onto = centre(*move.mergeInto);
        plan.path.push_back(last + (onto - last) * 0.75f);
    }
    return plan;
}

}  // namespace tilerise::bots
