#include "GreedyBot.h"

#include <algorithm>

namespace tilerise::bots {

std::optional<BotPlan> GreedyBot::Plan(const BotView& view) {
    const BotBoard& board = view.board;
    // The row comes before another move could follow this one.
    const bool rowDue = view.timeUntilNewRow < 1.5f && board.OccupiedInRow(board.Height() - 1) > 0;
    const std::vector<DragMove>& drags = drags_.For(board, !view.penaltyTiles);
    if (weighed_ != drags_.Found()) {
        weighed_ = drags_.Found();
        weights_.assign(drags.size(), BotBoard::Weights{0, -1, 0});
        choices_ = {kUnchosen, kUnchosen};
    }
    std::size_t& choice = choices_[rowDue ? 1 : 0];
    if (choice == kUnchosen) choice = Choose(board, drags, rowDue);
    if (choice == kNone) return std::nullopt;
    return DragPlan(board, drags[choice]);
}

std::size_t GreedyBot::Choose(const BotBoard& board, const std::vector<DragMove>& drags,
                              bool rowDue) {
    const int top = board.Height() - 1;
    const bool stuck = !board.AnyPairLeft();
    constexpr double kRowBonus = 100000.0;
    // The most lining up can score: 10 a pair, at most two pairs a place.
    const double liningUpBound = 20.0 * board.Width() * board.Height();
    // The best merge scores at least this much, whatever board it leaves.
    double floor = -1e300;
    for (const DragMove& m : drags) {
        if (m.outcome.merges > 0)
            floor = std::max(
                floor, 1000.0 + m.outcome.points + 400.0 * m.outcome.sixteens - board.Height());
    }
    std::size_t best = kNone;
    double bestScore = 0.0;
    for (std::size_t i = 0; i < drags.size(); ++i) {
        const DragMove& m = drags[i];
        const bool merges = m.outcome.merges > 0;
        double score = merges ? 1000.0 + m.outcome.points + 400.0 * m.outcome.sixteens : 0.0;
        // A move that cannot score above the best so far loses to it (ties go to the first),
        // so its board is not looked over.
        const double bound = (merges ? score : liningUpBound) + (rowDue ? kRowBonus : 0.0);
        if ((best != kNone && bound <= bestScore) || bound < floor) continue;
        BotBoard::Weights& after = weights_[i];
        if (after.maxHeight < 0) after = m.after.Weigh(top);
        if (!merges) {
            // Lining up: only a move that leaves a pair to merge next.
            if (after.adjacentPairs == 0 && !(stuck && m.after.AnyPairLeft())) continue;
            score = 10.0 * after.adjacentPairs;
        }
        if (rowDue && after.occupiedInRow == 0) score += kRowBonus;
        score -= after.maxHeight;
        if (best == kNone || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace tilerise::bots
