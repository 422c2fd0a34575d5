/*
 * Picks one legal drag at random from the board's cached list, or gives no plan when there is
 * none.
 */
#include "RandomBot.h"

namespace tilerise::bots {

std::optional<BotPlan> RandomBot::Plan(const BotView& view) {
    const std::vector<DragMove>& moves = drags_.For(view.board, Drops::All);
    if (moves.empty()) return std::nullopt;
    return DragPlan(
        view.board,
        moves[static_cast<std::size_t>(random_.Range(0, static_cast<int>(moves.size())))]);
}

}  // namespace tilerise::bots
