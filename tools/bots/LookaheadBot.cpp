#include "LookaheadBot.h"

#include <algorithm>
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
}  // namespace

double LookaheadBot::Standing(const BotBoard& board, bool rowFirst) const {
    const int h = board.Height();
    double value = 0.0;
    int tallest = 0;
    for (int x = 0; x < board.Width(); ++x) {
        const int height = board.ColumnHeight(x) + (rowFirst ? 1 : 0);
        tallest = std::max(tallest, height);
        const int over = std::max(0, height - h / 2);
        value -= 4.0 * over * over;
    }
    // A full top row as the row comes ends the game; one below it ends it at the row after.
    if (tallest > h) value -= 100000.0;
    if (tallest == h) value -= rowFirst ? 3000.0 : 800.0;
    if (tallest == h - 1) value -= 150.0;
    value += 3.0 * (board.Width() * h - board.Occupied());
    value += 8.0 * board.AdjacentPairs();
    if (board.AnyPairLeft()) value += 20.0;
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

std::optional<BotPlan> LookaheadBot::Plan(const BotView& view) {
    const BotBoard& board = view.board;
    const bool rowFirst = view.timeUntilNewRow < kMoveSeconds;
    FindDrags(board, true, first_);
    // Waiting is a choice too: the board as it is.
    const double stay = Standing(board, rowFirst);
    std::vector<double> quick(first_.size());
    for (std::size_t i = 0; i < first_.size(); ++i) {
        const DragMove& m = first_[i];
        quick[i] = m.outcome.points + 500.0 * m.outcome.sixteens + Standing(m.after, rowFirst) -
                   (m.useless && view.penaltyTiles ? kPenaltyCost : 0.0);
    }
    std::vector<std::size_t> order(first_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t width = std::min(kWidth, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(width),
                      order.end(),
                      [&](std::size_t a, std::size_t b) { return quick[a] > quick[b]; });
    const bool secondRowFirst = view.timeUntilNewRow < 2.0f * kMoveSeconds;
    const DragMove* best = nullptr;
    double bestValue = stay;
    for (std::size_t k = 0; k < width; ++k) {
        const DragMove& m = first_[order[k]];
        FindDrags(m.after, false, second_);
        double next = Standing(m.after, secondRowFirst);
        for (const DragMove& n : second_)
            next = std::max(next, n.outcome.points + 500.0 * n.outcome.sixteens +
                                      Standing(n.after, secondRowFirst));
        const double value = m.outcome.points + 500.0 * m.outcome.sixteens + 0.5 * quick[order[k]] +
                             0.5 * next - (m.useless && view.penaltyTiles ? kPenaltyCost : 0.0);
        if (value > bestValue) {
            best = &m;
            bestValue = value;
        }
    }
    // The top row near with nothing that clears it: a booster.
    const int top = board.Height() - 1;
    const bool danger = board.OccupiedInRow(top) > 0 ||
                        (board.OccupiedInRow(top - 1) > 0 && view.timeUntilNewRow < 3.0f);
    if (danger && (!best || best->after.OccupiedInRow(top) > 0)) {
        if (auto booster = Booster(view)) return booster;
    }
    if (!best) return std::nullopt;
    return DragPlan(*best);
}

}  // namespace tilerise::bots
