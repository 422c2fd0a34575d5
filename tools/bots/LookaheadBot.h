#pragma once

#include <array>
#include <optional>
#include <vector>

#include "Bot.h"
#include "BotMoves.h"
#include "engine/Random.h"

namespace tilerise::bots {

// Looks two moves ahead and past the next row: each move is weighed by its points, the best
// move it leaves, and how the board will stand once the next row has pushed everything up. It
// keeps columns low, keeps pairs to merge, and when the top row is near with no move that
// clears it, reaches for a booster: the bomb on the highest row, the wild card onto a tile
// that then merges, the swap card, or the stop-timer.
class LookaheadBot final : public Bot {
  public:
    explicit LookaheadBot(std::uint32_t seed) : random_(seed) {}
    const char* Name() const override { return "lookahead"; }
    std::optional<BotPlan> Plan(const BotView& view) override;
    double ThinkTime() override { return random_.Range(0.3f, 0.6f); }

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // What the choice of a drag depends on.
    struct Question {
        BotBoard board;
        bool rowFirst = false;
        bool secondRowFirst = false;
        bool penaltyTiles = false;
        bool operator==(const Question&) const = default;
    };

    // How well the board stands, the next row counted in when it comes before the next move
    // (index 1) or not (index 0).
    using Standings = std::array<double, 2>;
    static Standings Standing(const BotBoard& board) { return Standing(board, board.LookOver()); }
    static Standings Standing(const BotBoard& board, const BotBoard::Look& look);
    std::optional<BotPlan> Booster(const BotView& view) const;
    // The index in `first_` of the drag worth most, or kNone when waiting is worth more.
    std::size_t BestDrag(const BotBoard& board, bool rowFirst, bool secondRowFirst,
                         bool penaltyTiles);

    engine::Random random_;
    // The drags of the board asked about, and those after one of them (the list keeps its
    // storage for the next).
    std::optional<BotBoard> firstBoard_;
    std::vector<DragMove> first_;
    std::vector<DragMove> seconds_;
    // The board asked about weighed both ways of the row.
    Standings stay_{};
    // Each drag's board weighed both ways of the row, and with the rest of its quick value.
    std::vector<Standings> standing_;
    std::vector<double> quick_;
    // The most the best move after each drag is worth, both ways of the row; NaN until
    // weighed, the first time that drag is among the best.
    std::vector<Standings> next_;
    std::vector<std::size_t> order_;
    // The last question and its answer, an index in `first_`.
    std::optional<Question> asked_;
    std::size_t best_ = kNone;
};

}  // namespace tilerise::bots
