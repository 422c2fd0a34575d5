/*
 * Lists the board's drags, then turns one drawn from the bot's own generator into a plan.
 */
#include "RandomBot.h"

namespace tilerise::bots {

std::optional<BotPlan> RandomBot::Plan(const BotView& view) {
    FindDrags(view.board, true, moves_);
    if (moves_.empty()) return std::nullopt;
    return DragPlan(
        moves_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(moves_.size())))]);
}

}  // namespace tilerise::bots
