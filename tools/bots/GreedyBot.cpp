#include "GreedyBot.h"

namespace tilerise::bots {

std::optional<BotPlan> GreedyBot::Plan(const BotView& view) {
    const BotBoard& board = view.board;
    const int top = board.Height() - 1;
    // The row comes before another move could follow this one.
    const bool rowDue = view.timeUntilNewRow < 1.5f && board.OccupiedInRow(top) > 0;
    const bool stuck = !board.AnyPairLeft();
    const DragMove* best = nullptr;
    double bestScore = 0.0;
    for (const DragMove& m : drags_.For(board, !view.penaltyTiles)) {
        double score;
        if (m.outcome.merges > 0) {
            score = 1000.0 + m.outcome.points + 400.0 * m.outcome.sixteens;
        } else {
            // Lining up: only a move that leaves a pair to merge next.
            if (m.after.AdjacentPairs() == 0 && !(stuck && m.after.AnyPairLeft())) continue;
            score = 10.0 * m.after.AdjacentPairs();
        }
        if (rowDue && m.after.OccupiedInRow(top) == 0) score += 100000.0;
        score -= m.after.MaxHeight();
        if (!best || score > bestScore) {
            best = &m;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    return DragPlan(*best);
}

}  // namespace tilerise::bots
