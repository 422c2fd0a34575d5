#include "BotBoard.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "board/Board.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tilerise::bots {

namespace {
// The highest value a tile can reach: tiles of this value do not merge further, and Settle removes
// them.
constexpr int kMaxValue = 16;

std::uint8_t SideOf(int dx, int dy) {
    if (dx > 0) return BotBoard::Right;
    if (dx < 0) return BotBoard::Left;
    return dy > 0 ? BotBoard::Up : BotBoard::Down;
}
std::uint8_t Reverse(std::uint8_t side) {
    switch (side) {
        case BotBoard::Right:
            return BotBoard::Left;
        case BotBoard::Left:
            return BotBoard::Right;
        case BotBoard::Up:
            return BotBoard::Down;
        default:
            return BotBoard::Up;
    }
}
constexpr std::uint8_t kSides[] = {BotBoard::Right, BotBoard::Left, BotBoard::Up, BotBoard::Down};
// The bits of `count` bytes together, eight at a time.
unsigned BitsOf(const void* bytes, int count) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    std::uint64_t all = 0;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, at + i, sizeof word);
        all |= word;
    }
    for (; i < count; ++i) all |= at[i];
    all |= all >> 32;
    all |= all >> 16;
    all |= all >> 8;
    return static_cast<unsigned>(all & 0xff);
}
// Eight bytes at a time: the high bit of each byte that is zero.
constexpr std::uint64_t kHigh = 0x8080808080808080u, kLow = 0x7f7f7f7f7f7f7f7fu;
std::uint64_t ZeroBytes(std::uint64_t b) {
    return ~(((b & kLow) + kLow) | b) & kHigh;
}
#if !defined(__SSE2__)
// The high bits of eight bytes as eight bits, the first byte's lowest.
std::uint64_t Packed(std::uint64_t high) {
    return ((high >> 7) * 0x0102040810204080u) >> 56;
}
#endif
// The bits set in a word. The build does not count on the processor's own instruction for it,
// so std::popcount is a call into the runtime; the bots count the bits of many boards.
constexpr int CountBits(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 &&
              CountBits(0x8000000000000101u) == 3);
// For each width up to 16, on a board of up to 64 places (bit i for place i): the places with
// one right of them in their row, and the places of each column.
struct PlaceMasks {
    std::uint64_t notLast = 0;
    std::array<std::uint64_t, 16> column{};
};
const PlaceMasks& MasksFor(int width) {
    static const std::array<PlaceMasks, 17> masks = [] {
        std::array<PlaceMasks, 17> all{};
        for (int w = 1; w <= 16; ++w) {
            for (int i = 0; i < 64; ++i) {
                if (i % w != w - 1)
                    all[static_cast<std::size_t>(w)].notLast |= std::uint64_t{1} << i;
                all[static_cast<std::size_t>(w)].column[static_cast<std::size_t>(i % w)] |=
                    std::uint64_t{1} << i;
            }
        }
        return all;
    }();
    return masks[static_cast<std::size_t>(width)];
}
engine::Vec2i Step(std::uint8_t side) {
    switch (side) {
        case BotBoard::Right:
            return {1, 0};
        case BotBoard::Left:
            return {-1, 0};
        case BotBoard::Up:
            return {0, 1};
        default:
            return {0, -1};
    }
}
}  // namespace

BotBoard::BotBoard(int width, int height)
    : w_(width), h_(height), value_(width * height), links_(width * height), streak_(width) {}

void BotBoard::Read(const Board& board) {
    if (w_ != board.gridWidth || h_ != board.gridHeight) {
        *this = BotBoard(board.gridWidth, board.gridHeight);
    } else {
        std::fill(value_.begin(), value_.end(), 0);
        std::fill(links_.begin(), links_.end(), 0);
        ResetStreaks();
    }
    if (board.cells.empty()) return;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Cell* c = board.cells[y][x];
            if (!c) continue;
            const Cell::Joints& j = c->CellJoints();
            const std::uint8_t links = (j.rightConnection ? Right : 0) |
                                       (j.leftConnection ? Left : 0) | (j.upConnection ? Up : 0) |
                                       (j.downConnection ? Down : 0);
            Set(x, y, std::clamp(c->Value, 0, kMaxValue), links);
        }
    }
}

void BotBoard::Link(engine::Vec2i a, engine::Vec2i b) {
    const std::uint8_t side = SideOf(b.x - a.x, b.y - a.y);
    links_[Index(a.x, a.y)] |= side;
    links_[Index(b.x, b.y)] |= Reverse(side);
}

// Collects the piece by breadth-first search, with out serving as both the result and the queue.
// The starting tile comes first, and one without joints is a piece of its own.
void BotBoard::Chain(int x, int y, std::vector<engine::Vec2i>& out) const {
    out.clear();
    out.push_back({x, y});
    if (!links_[Index(x, y)]) return;
    for (std::size_t next = 0; next < out.size(); ++next) {
        // Copied, not referenced, because adding to out below may move its storage.
        const engine::Vec2i p = out[next];
        for (std::uint8_t side : kSides) {
            if (!(links_[Index(p.x, p.y)] & side)) continue;
            const engine::Vec2i q = p + Step(side);
            if (!Inside(q.x, q.y) || !value_[Index(q.x, q.y)]) continue;
            // The search for known places also ends the walk when joints form a ring.
            if (std::find(out.begin(), out.end(), q) == out.end()) out.push_back(q);
        }
    }
}

// The piece can step if each member's target lies on the board and is empty, holds an equal value
// below 16, or belongs to the piece itself. One blocked member stops the whole piece. Nothing is
// changed here; Shift relies on this check having passed.
bool BotBoard::CanShift(const std::vector<engine::Vec2i>& piece, int dx, int dy) const {
    for (const engine::Vec2i m : piece) {
        const int tx = m.x + dx, ty = m.y + dy;
        if (!Inside(tx, ty)) return false;
        const int there = value_[Index(tx, ty)];
        if (!there) continue;
        if (there == value_[Index(m.x, m.y)] && there < kMaxValue) continue;
        if (piece.size() > 1 &&
            std::find(piece.begin(), piece.end(), engine::Vec2i{tx, ty}) != piece.end())
            continue;
        return false;
    }
    return true;
}

void BotBoard::ClearLinks(int x, int y) {
    const std::uint8_t links = links_[Index(x, y)];
    if (!links) return;
    for (std::uint8_t side : kSides) {
        if (!(links & side)) continue;
        const engine::Vec2i q = engine::Vec2i{x, y} + Step(side);
        if (Inside(q.x, q.y)) links_[Index(q.x, q.y)] &= static_cast<std::uint8_t>(~Reverse(side));
    }
    links_[Index(x, y)] = 0;
}

void BotBoard::MergePoints(int column, int value, Outcome& outcome) {
    const int base = value >= 10 ? 100 + (value - 10) * 50 : 20;
    std::int8_t& s = streak_[column];
    outcome.points += s == 0 ? base : base * std::min(std::max<int>(s, 1), 8) + 20 * s;
    if (s < 100) ++s;
    ++outcome.merges;
    outcome.topValue = std::max(outcome.topValue, value);
}

void BotBoard::Shift(std::vector<engine::Vec2i>& piece, int dx, int dy, Outcome& outcome) {
    if (piece.size() == 1) {
        StepMember(piece.front(), dx, dy, outcome);
        return;
    }
    // The member in front moves first, so the others step into places it left.
    thread_local std::vector<std::size_t> order;
    order.resize(piece.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort by insertion: a piece has a few members.
    auto ahead = [&](std::size_t i) { return piece[i].x * dx + piece[i].y * dy; };
    for (std::size_t i = 1; i < order.size(); ++i) {
        const std::size_t member = order[i];
        std::size_t j = i;
        for (; j > 0 && ahead(member) > ahead(order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = member;
    }
    for (std::size_t i : order) StepMember(piece[i], dx, dy, outcome);
}

void BotBoard::StepMember(engine::Vec2i& m, int dx, int dy, Outcome& outcome) {
    const engine::Vec2i t{m.x + dx, m.y + dy};
    if (!Inside(t.x, t.y) || !value_[Index(m.x, m.y)]) return;
    int v = value_[Index(m.x, m.y)];
    std::uint8_t links = links_[Index(m.x, m.y)];
    if (value_[Index(t.x, t.y)]) {
        // The tile there bursts; the mover takes the next value and loses its joints.
        ClearLinks(t.x, t.y);
        ClearLinks(m.x, m.y);
        links = 0;
        ++v;
        MergePoints(m.x, v, outcome);
    }
    value_[Index(m.x, m.y)] = 0;
    links_[Index(m.x, m.y)] = 0;
    value_[Index(t.x, t.y)] = static_cast<std::int8_t>(v);
    links_[Index(t.x, t.y)] = links;
    m = t;
}

void BotBoard::TakeOffSixteens(Outcome& outcome) {
    if (BitsOf(value_.begin(), w_ * h_) < kMaxValue) return;
    for (int i = 0; i < w_ * h_; ++i) {
        if (value_[i] < kMaxValue) continue;
        ClearLinks(i % w_, i / w_);
        value_[i] = 0;
        ++outcome.sixteens;
    }
}

int BotBoard::LowestFall() const {
    // A lone tile falls onto an empty place or an equal tile; a piece needs the same under its
    // lowest members, which nothing of the piece itself can be.
    const std::int8_t* values = value_.begin();
    const int size = w_ * h_;
    int i = w_;
    // Eight places at a time, with the eight under them: the high bit of a byte marks a tile
    // that can fall. Values run from 0 to 16, so one below 16 has no bit above the lowest four.
    auto zero = ZeroBytes;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t here, under;
        std::memcpy(&here, values + i, sizeof here);
        std::memcpy(&under, values + i - w_, sizeof under);
        const std::uint64_t equal = zero(here ^ under) & zero(under & 0xf0f0f0f0f0f0f0f0u);
        if (const std::uint64_t falls = ~zero(here) & (zero(under) | equal))
            return (i + std::countr_zero(falls) / 8) / w_;
    }
    for (; i < size; ++i) {
        const int v = values[i];
        if (!v) continue;
        const int under = values[i - w_];
        if (!under || (under == v && under < kMaxValue)) return i / w_;
    }
    return -1;
}

void BotBoard::Settle(Outcome& outcome) {
    thread_local std::vector<engine::Vec2i> piece;
    for (int round = 0; round < 4 * (w_ + h_); ++round) {
        bool moved = false;
        // Until something moves, the pass finds the board as it was: below the lowest tile
        // that can fall, nothing moves.
        const int lowest = LowestFall();
        if (lowest < 0) {
            // Nothing can move this pass: only the 16s are left to take off.
            const int before = outcome.sixteens;
            TakeOffSixteens(outcome);
            if (outcome.sixteens == before) return;
            continue;
        }
        for (int y = lowest; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (!value_[Index(x, y)]) continue;
                if (!links_[Index(x, y)]) {
                    // A tile joined to nothing falls one place, merging with an equal tile
                    // under it, as Shift does it for a piece of one tile.
                    const int from = Index(x, y), to = Index(x, y - 1);
                    int v = value_[from];
                    const int there = value_[to];
                    if (there && (there != v || there >= kMaxValue)) continue;
                    if (there) {
                        ClearLinks(x, y - 1);
                        ++v;
                        MergePoints(x, v, outcome);
                    }
                    value_[from] = 0;
                    value_[to] = static_cast<std::int8_t>(v);
                    links_[to] = 0;
                    moved = true;
                    continue;
                }
                // A tile under it that no joint reaches holds the piece where it is.
                const int under = value_[Index(x, y - 1)];
                if (under && (under != value_[Index(x, y)] || under >= kMaxValue) &&
                    !Reached(x, y - 1))
                    continue;
                if (JoinedToEarlier(x, y)) continue;
                Chain(x, y, piece);
                // A piece moves once a pass, from its lowest member's turn.
                if (std::any_of(piece.begin(), piece.end(),
                                [&](engine::Vec2i p) { return p.y < y || (p.y == y && p.x < x); }))
                    continue;
                if (!CanShift(piece, 0, -1)) continue;
                Shift(piece, 0, -1, outcome);
                moved = true;
            }
        }
        if (!moved) {
            const int before = outcome.sixteens;
            TakeOffSixteens(outcome);
            if (outcome.sixteens == before) return;
        }
    }
}

bool BotBoard::SettleMerge(engine::Vec2i lifted, engine::Vec2i merged) {
    const int v = Value(merged.x, merged.y);
    if (merged.x == lifted.x || v >= kMaxValue || Reached(lifted.x, lifted.y)) return false;
    if (merged.y > 0 && Value(merged.x, merged.y - 1) == v) return false;
    if (merged.y + 1 < h_ && Value(merged.x, merged.y + 1) == v) return false;
    // The tiles over the lifted one, up to the first empty place: nothing hangs over them.
    int top = lifted.y + 1;
    for (; top < h_ && Value(lifted.x, top); ++top)
        if (Joined(lifted.x, top) || Reached(lifted.x, top)) return false;
    for (int y = top + 1; y < h_; ++y)
        if (Value(lifted.x, y)) return false;
    if (top == lifted.y + 1) return true;
    if (lifted.y > 0 && Value(lifted.x, lifted.y - 1) == Value(lifted.x, lifted.y + 1))
        return false;
    for (int y = lifted.y; y + 1 < top; ++y)
        value_[Index(lifted.x, y)] = value_[Index(lifted.x, y + 1)];
    value_[Index(lifted.x, top - 1)] = 0;
    return true;
}

bool BotBoard::MayMerge() const {
    const std::int8_t* values = value_.begin();
    for (int x = 0; x < w_; ++x) {
        int under = 0;
        for (int i = x; i < w_ * h_; i += w_) {
            const int v = values[i];
            if (!v) continue;
            if (v >= kMaxValue || v == under) return true;
            under = v;
        }
    }
    return false;
}

bool BotBoard::AtRest() const {
    if (LowestFall() < 0)
        return std::none_of(value_.begin(), value_.end(), [](int v) { return v >= kMaxValue; });
    // A piece over an empty place may still be held by another of its members.
    BotBoard settled = *this;
    Outcome outcome;
    settled.Settle(outcome);
    return settled == *this;
}

int BotBoard::Occupied() const {
    return static_cast<int>(std::count_if(value_.begin(), value_.end(), [](int v) { return v; }));
}

int BotBoard::MaxHeight() const {
    int best = 0;
    for (int x = 0; x < w_; ++x) best = std::max(best, ColumnHeight(x));
    return best;
}

int BotBoard::OccupiedInRow(int y) const {
    int n = 0;
    for (int x = 0; x < w_; ++x) n += value_[Index(x, y)] != 0;
    return n;
}

int BotBoard::HighestValue() const {
    int best = 0;
    for (const int v : value_) best = std::max(best, v);
    return best;
}

int BotBoard::AdjacentPairs() const {
    int pairs = 0;
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const int v = value_[Index(x, y)];
            if (!v || v >= kMaxValue) continue;
            // Looking only right and up counts each pair once. Three equal tiles in a row make two
            // pairs.
            if (x + 1 < w_ && value_[Index(x + 1, y)] == v) ++pairs;
            if (y + 1 < h_ && value_[Index(x, y + 1)] == v) ++pairs;
        }
    }
    return pairs;
}

bool BotBoard::TileBits(std::uint64_t& tiles, int& pairs) const {
    const int size = w_ * h_;
    if (size > 64 || w_ > 16) return false;
    // A board this size holds its values in itself, in 64 bytes: those and zeros past them,
    // so the bytes right of and over the last places are there to read. What lies past the
    // board's own places is masked off.
    std::uint8_t values[64 + 24];
    std::memcpy(values, value_.begin(), 64);
    std::memset(values + 64, 0, 24);
    std::uint64_t all = 0, sideBySide = 0, stacked = 0;
#if defined(__SSE2__)
    // Sixteen places at a time, where the processor compares sixteen bytes at once.
    const __m128i zero = _mm_setzero_si128(), fifteen = _mm_set1_epi8(15);
    for (int i = 0; i < size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i + 1));
        const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i + w_));
        const unsigned tile = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, zero)));
        // Values run from 0 to 16: one below 16 is no larger than 15.
        const unsigned below16 = tile & static_cast<unsigned>(_mm_movemask_epi8(
                                            _mm_cmpeq_epi8(_mm_min_epu8(here, fifteen), here)));
        all |= std::uint64_t{tile & 0xffffu} << i;
        sideBySide |= std::uint64_t{below16 & static_cast<unsigned>(
                                                  _mm_movemask_epi8(_mm_cmpeq_epi8(here, right)))}
                      << i;
        stacked |= std::uint64_t{below16 & static_cast<unsigned>(
                                               _mm_movemask_epi8(_mm_cmpeq_epi8(here, over)))}
                   << i;
    }
#else
    for (int i = 0; i < size; i += 8) {
        std::uint64_t here, right, over;
        std::memcpy(&here, values + i, sizeof here);
        std::memcpy(&right, values + i + 1, sizeof right);
        std::memcpy(&over, values + i + w_, sizeof over);
        const std::uint64_t tile = ~ZeroBytes(here) & kHigh;
        // Values run from 0 to 16: one below 16 has no bit above the lowest four.
        const std::uint64_t below16 = tile & ZeroBytes(here & 0xf0f0f0f0f0f0f0f0u);
        all |= Packed(tile) << i;
        sideBySide |= Packed(below16 & ZeroBytes(here ^ right)) << i;
        stacked |= Packed(below16 & ZeroBytes(here ^ over)) << i;
    }
#endif
    auto below = [](int n) {
        return n <= 0 ? 0 : n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
    };
    tiles = all & below(size);
    pairs = CountBits(sideBySide & MasksFor(w_).notLast & below(size)) +
            CountBits(stacked & below(size - w_));
    return true;
}

BotBoard::Weights BotBoard::Weigh(int row) const {
    Weights weights;
    std::uint64_t tiles = 0;
    if (TileBits(tiles, weights.adjacentPairs)) {
        if (tiles) weights.maxHeight = (63 - std::countl_zero(tiles)) / w_ + 1;
        if (row >= 0 && row < h_)
            weights.occupiedInRow =
                CountBits(tiles & (((std::uint64_t{1} << w_) - 1) << (row * w_)));
        return weights;
    }
    const std::int8_t* values = value_.begin();
    for (int y = 0, i = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x, ++i) {
            const int v = values[i];
            if (!v) continue;
            weights.maxHeight = y + 1;
            if (y == row) ++weights.occupiedInRow;
            if (v >= kMaxValue) continue;
            if (x + 1 < w_ && values[i + 1] == v) ++weights.adjacentPairs;
            if (y + 1 < h_ && values[i + w_] == v) ++weights.adjacentPairs;
        }
    }
    return weights;
}

BotBoard::Look BotBoard::LookAfterMove(const Look& look, engine::Vec2i from,
                                       engine::Vec2i to) const {
    Look after = look;
    const std::int8_t* values = value_.begin();
    const int w = w_, h = h_, at = Index(to.x, to.y), was = Index(from.x, from.y);
    const int v = values[at];
    if (v < kMaxValue) {
        // The pairs it made where it was, but with the place it went to, empty then; and
        // those it makes where it is.
        auto equalNear = [&](int i, int x) {
            return (x + 1 < w && i + 1 != at && values[i + 1] == v) +
                   (x > 0 && i - 1 != at && values[i - 1] == v) +
                   (i + w < w * h && i + w != at && values[i + w] == v) +
                   (i >= w && i - w != at && values[i - w] == v);
        };
        after.adjacentPairs += equalNear(at, to.x) - equalNear(was, from.x);
    }
    auto height = [&](int x) {
        int i = (h - 1) * w + x;
        while (i >= 0 && !values[i]) i -= w;
        return static_cast<std::int8_t>(i < 0 ? 0 : i / w + 1);
    };
    after.heights[static_cast<std::size_t>(from.x)] = height(from.x);
    after.heights[static_cast<std::size_t>(to.x)] = height(to.x);
    return after;
}

bool BotBoard::AnyPairLeft() const {
    int count[kMaxValue + 1] = {};
    bool unjoined[kMaxValue + 1] = {};
    for (int i = 0; i < value_.Size(); ++i) {
        const int v = value_[i];
        if (!v) continue;
        ++count[v];
        unjoined[v] = unjoined[v] || links_[i] == 0;
        if (count[v] >= 2 && unjoined[v]) return true;
    }
    return false;
}

BotBoard::Look BotBoard::LookOver() const {
    Look look;
    std::uint64_t tiles = 0;
    if (TileBits(tiles, look.adjacentPairs)) {
        look.occupied = CountBits(tiles);
        const PlaceMasks& masks = MasksFor(w_);
        for (int x = 0; x < w_; ++x) {
            const std::uint64_t column = tiles & masks.column[static_cast<std::size_t>(x)];
            if (column)
                look.heights[static_cast<std::size_t>(x)] =
                    static_cast<std::int8_t>((63 - std::countl_zero(column)) / w_ + 1);
        }
        // Bit v of `once` stands for a value seen, of `twice` for one seen again, of
        // `unjoined` for one with an unjoined tile: a pair is left once a value has both of
        // the last two.
        std::uint32_t once = 0, twice = 0, unjoined = 0;
        const std::int8_t* values = value_.begin();
        const std::uint8_t* links = links_.begin();
        for (std::uint64_t rest = tiles; rest && !(twice & unjoined); rest &= rest - 1) {
            const int i = std::countr_zero(rest);
            const std::uint32_t bit = std::uint32_t{1} << values[i];
            twice |= once & bit;
            once |= bit;
            if (links[i] == 0) unjoined |= bit;
        }
        look.anyPairLeft = (twice & unjoined) != 0;
        return look;
    }
    // Kept in locals while the pass runs: a store to a byte could be anywhere as far as the
    // compiler knows, and would have it read the board's fields again.
    const int w = w_, h = h_;
    int occupied = 0, pairs = 0;
    std::array<std::int8_t, 64> heights{};
    // Bit v of `once` stands for a value seen, of `twice` for one seen again, of `unjoined`
    // for one with an unjoined tile: a pair is left once a value has both of the last two.
    std::uint32_t once = 0, twice = 0, unjoined = 0;
    const std::int8_t* values = value_.begin();
    const std::uint8_t* links = links_.begin();
    for (int y = 0, i = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++i) {
            const int v = values[i];
            if (!v) continue;
            ++occupied;
            heights[static_cast<std::size_t>(x)] = static_cast<std::int8_t>(y + 1);
            const std::uint32_t bit = std::uint32_t{1} << v;
            twice |= once & bit;
            once |= bit;
            if (links[i] == 0) unjoined |= bit;
            if (v >= kMaxValue) continue;
            pairs += (x + 1 < w && values[i + 1] == v) + (y + 1 < h && values[i + w] == v);
        }
    }
    look.occupied = occupied;
    look.adjacentPairs = pairs;
    look.anyPairLeft = (twice & unjoined) != 0;
    look.heights = heights;
    return look;
}

}  // namespace tilerise::bots
