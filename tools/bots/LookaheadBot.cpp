#include "LookaheadBot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace tilerise::bots {

namespace {
// How many first moves are looked at further.
constexpr std::size_t kWidth = 6;
// A move takes about this long, thinking included.
constexpr float kMoveSeconds = 1.0f;
// What a penalty tile is thought to cost.
constexpr double kPenaltyCost = 60.0;
constexpr int kHighestBoostable = 9;
constexpr double kUnweighed = std::numeric_limits<double>::quiet_NaN();
}  // namespace

LookaheadBot::Standings LookaheadBot::Standing(const BotBoard& board, const BotBoard::Look& look) {
    const int h = board.Height();
    // Columns above half the board cost the square of what they stand over it.
    int tallest = 0, over = 0, overWithRow = 0;
    for (int x = 0; x < board.Width(); ++x) {
        const int height = look.heights[static_cast<std::size_t>(x)];
        tallest = std::max(tallest, height);
        const int above = std::max(0, height - h / 2),
                  aboveWithRow = std::max(0, height + 1 - h / 2);
        over += above * above;
        overWithRow += aboveWithRow * aboveWithRow;
    }
    Standings value{-4.0 * over, -4.0 * overWithRow};
    // A full top row as the row comes ends the game; one below it ends it at the row after.
    for (int rowFirst = 0; rowFirst < 2; ++rowFirst) {
        const int top = tallest + rowFirst;
        double& v = value[static_cast<std::size_t>(rowFirst)];
        if (top > h) v -= 100000.0;
        if (top == h) v -= rowFirst ? 3000.0 : 800.0;
        if (top == h - 1) v -= 150.0;
    }
    const double rest = 3.0 * (board.Width() * h - look.occupied) + 8.0 * look.adjacentPairs +
                        (look.anyPairLeft ? 20.0 : 0.0);
    value[0] += rest;
    value[1] += rest;
    return value;
}

std::optional<BotPlan> LookaheadBot::Booster(const BotView& view) const {
    const BotBoard& b = view.board;
    const int top = b.Height() - 1;
    if (!view.boostersEnabled) return std::nullopt;
    auto have = [&](UpgradeType t) { return view.stock[static_cast<std::size_t>(t)] > 0; };
    const int highest = b.MaxHeight() - 1;
    BotPlan plan;
    // The bomb clears the highest row but its highest tile.
    if (have(UpgradeType::DeleteRow) && !view.bombCooling && highest >= 0) {
        for (int x = 0; x < b.Width(); ++x) {
            if (b.Value(x, highest) && b.Value(x, highest) <= kHighestBoostable &&
                b.OccupiedInRow(highest) >= 2) {
                plan.kind = BotPlan::Kind::Bomb;
                plan.target = {x, highest};
                return plan;
            }
        }
    }
    // The wild card raises a top tile onto the value under it, so the two merge.
    if (have(UpgradeType::WildCard)) {
        for (int y = top; y >= 1; --y) {
            for (int x = 0; x < b.Width(); ++x) {
                const int v = b.Value(x, y);
                if (v && v <= kHighestBoostable && b.Value(x, y - 1) == v + 1) {
                    plan.kind = BotPlan::Kind::WildCard;
                    plan.target = {x, y};
                    return plan;
                }
            }
        }
    }
    // The swap card puts onto a top tile's place a tile equal to the one under it.
    if (have(UpgradeType::ChangeCard)) {
        for (int x = 0; x < b.Width(); ++x) {
            const int y = b.ColumnHeight(x) - 1;
            if (y < top - 1 || y < 1 || b.Joined(x, y)) continue;
            const int under = b.Value(x, y - 1);
            for (int yy = 0; yy < b.Height(); ++yy) {
                for (int xx = 0; xx < b.Width(); ++xx) {
                    if (xx == x || b.Value(xx, yy) != under || b.Joined(xx, yy)) continue;
                    plan.kind = BotPlan::Kind::Swap;
                    plan.target = {x, y};
                    plan.second = {xx, yy};
                    return plan;
                }
            }
        }
    }
    if (have(UpgradeType::PauseTime) && !view.timerFrozen && view.timeUntilNewRow < 3.0f) {
        plan.kind = BotPlan::Kind::StopTimer;
        return plan;
    }
    return std::nullopt;
}

std::size_t LookaheadBot::BestDrag(const BotBoard& board, bool rowFirst, bool secondRowFirst,
                                   bool penaltyTiles) {
    if (!firstBoard_ || !(board == *firstBoard_)) {
        FindDrags(board, Drops::All, first_, false);
        firstBoard_ = board;
        standing_.resize(first_.size());
        // A drop that moved only its tile leaves a board looked over from this one's look.
        const BotBoard::Look look = board.LookOver();
        stay_ = Standing(board, look);
        for (std::size_t i = 0; i < first_.size(); ++i) {
            const DragMove& m = first_[i];
            standing_[i] =
                Standing(m.after, m.landing ? m.after.LookAfterMove(look, m.from, *m.landing)
                                            : m.after.LookOver());
        }
        next_.assign(first_.size(), {kUnweighed, kUnweighed});
    }
    const auto row = static_cast<std::size_t>(rowFirst);
    const auto secondRow = static_cast<std::size_t>(secondRowFirst);
    // Waiting is a choice too: the board as it is.
    const double stay = stay_[row];
    quick_.resize(first_.size());
    for (std::size_t i = 0; i < first_.size(); ++i) {
        const DragMove& m = first_[i];
        quick_[i] = m.outcome.points + 500.0 * m.outcome.sixteens + standing_[i][row] -
                    (m.useless && penaltyTiles ? kPenaltyCost : 0.0);
    }
    order_.resize(first_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    const std::size_t width = std::min(kWidth, order_.size());
    std::partial_sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(width),
                      order_.end(),
                      [&](std::size_t a, std::size_t b) { return quick_[a] > quick_[b]; });
    std::size_t best = kNone;
    double bestValue = stay;
    std::array<double, kWidth> nexts{};
    for (std::size_t k = 0; k < width; ++k) {
        const DragMove& m = first_[order_[k]];
        // Two moves that leave the same board have the same best move after them.
        std::size_t same = 0;
        while (same < k && !(first_[order_[same]].after == m.after)) ++same;
        double next;
        if (same < k) {
            next = nexts[same];
        } else {
            const std::size_t i = order_[k];
            if (std::isnan(next_[i][secondRow])) {
                // Weighed both ways of the row at once: as the row comes nearer, the same
                // board is asked about the other way.
                FindDrags(m.after, Drops::None, seconds_, false);
                Standings most = standing_[i];
                for (const DragMove& n : seconds_) {
                    const double gain = n.outcome.points + 500.0 * n.outcome.sixteens;
                    const Standings after = Standing(n.after);
                    for (std::size_t r = 0; r < 2; ++r)
                        most[r] = std::max(most[r], gain + after[r]);
                }
                next_[i] = most;
            }
            next = next_[i][secondRow];
        }
        nexts[k] = next;
        const double value = m.outcome.points + 500.0 * m.outcome.sixteens +
                             0.5 * quick_[order_[k]] + 0.5 * next -
                             (m.useless && penaltyTiles ? kPenaltyCost : 0.0);
        if (value > bestValue) {
            best = order_[k];
            bestValue = value;
        }
    }
    return best;
}

std::optional<BotPlan> LookaheadBot::Plan(const BotView& view) {
    const BotBoard& board = view.board;
    const bool rowFirst = view.timeUntilNewRow < kMoveSeconds;
    const bool secondRowFirst = view.timeUntilNewRow < 2.0f * kMoveSeconds;
    // A bot that chose to wait looks at the same board again and again; while the row is no
    // nearer than it was, the best drag is the one it found.
    const Question question{board, rowFirst, secondRowFirst, view.penaltyTiles};
    if (!asked_ || !(question == *asked_)) {
        best_ = BestDrag(board, rowFirst, secondRowFirst, view.penaltyTiles);
        asked_ = question;
    }
    const DragMove* best = best_ == kNone ? nullptr : &first_[best_];
    // The top row near with nothing that clears it: a booster.
    const int top = board.Height() - 1;
    const bool danger = board.OccupiedInRow(top) > 0 ||
                        (board.OccupiedInRow(top - 1) > 0 && view.timeUntilNewRow < 3.0f);
    if (danger && (!best || best->after.OccupiedInRow(top) > 0)) {
        if (auto booster = Booster(view)) return booster;
    }
    if (!best) return std::nullopt;
    return DragPlan(board, *best);
}

}  // namespace tilerise::bots
