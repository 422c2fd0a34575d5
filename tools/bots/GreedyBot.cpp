#include "GreedyBot.h"

#include <algorithm>

namespace tilerise::bots {

namespace {
// The most lining up can score: 10 a pair, at most two pairs a place.
double LiningUpBound(const BotBoard& board) {
    return 20.0 * board.Width() * board.Height();
}
// The best merge scores at least this much, whatever board it leaves.
double MergeFloor(const BotBoard& board, const std::vector<DragMove>& drags) {
    double floor = -1e300;
    for (const DragMove& m : drags) {
        if (m.outcome.merges > 0)
            floor = std::max(
                floor, 1000.0 + m.outcome.points + 400.0 * m.outcome.sixteens - board.Height());
    }
    return floor;
}
}  // namespace

std::optional<BotPlan> GreedyBot::Plan(const BotView& view) {
    const BotBoard& board = view.board;
    // The row comes before another move could follow this one.
    const bool rowDue = view.timeUntilNewRow < 1.5f && board.OccupiedInRow(board.Height() - 1) > 0;
    if (!view.penaltyTiles && !rowDue) {
        // A merge above all that lining up can score leaves the moves that merge nothing out
        // of the choice: the drags that merge, in the same order, give the same answer.
        const std::vector<DragMove>& merging = merging_.For(board, Drops::Merging);
        if (MergeFloor(board, merging) > LiningUpBound(board))
            return Answer(board, merging_, false);
    }
    all_.For(board, view.penaltyTiles ? Drops::None : Drops::All);
    return Answer(board, all_, rowDue);
}

const std::vector<DragMove>& GreedyBot::Drags::For(const BotBoard& board, Drops drops) {
    const std::vector<DragMove>& moves = cache.For(board, drops);
    if (weighed != cache.Found()) {
        weighed = cache.Found();
        weights.assign(moves.size(), BotBoard::Weights{0, -1, 0});
        choices = {kUnchosen, kUnchosen};
    }
    return moves;
}

std::optional<BotPlan> GreedyBot::Answer(const BotBoard& board, Drags& drags, bool rowDue) {
    std::size_t& choice = drags.choices[rowDue ? 1 : 0];
    if (choice == kUnchosen) choice = Choose(board, drags, rowDue);
    if (choice == kNone) return std::nullopt;
    return DragPlan(board, drags.cache.Moves()[choice]);
}

std::size_t GreedyBot::Choose(const BotBoard& board, Drags& d, bool rowDue) {
    const std::vector<DragMove>& drags = d.cache.Moves();
    const int top = board.Height() - 1;
    const bool stuck = !board.AnyPairLeft();
    constexpr double kRowBonus = 100000.0;
    const double liningUpBound = LiningUpBound(board);
    const double floor = MergeFloor(board, drags);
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
        BotBoard::Weights& after = d.weights[i];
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
