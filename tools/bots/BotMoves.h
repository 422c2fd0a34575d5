#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Bot.h"
#include "BotBoard.h"
#include "engine/Vec2.h"

namespace tilerise::bots {

// A drag a player could make on the board as it stands, and what the rules model says comes
// of it once everything has settled.
struct DragMove {
    engine::Vec2i from;
    // The places the held tile passes through after the press, in order (left empty by a
    // search without paths).
    std::vector<engine::Vec2i> cells;
    // The last of them, where the tile is let go or steps from onto its merge (`from` when
    // there are none).
    engine::Vec2i end;
    // The last step goes onto this equal tile.
    std::optional<engine::Vec2i> mergeInto;
    // A joined piece shifted one place sideways.
    bool piece = false;
    BotBoard after;
    BotBoard::Outcome outcome;
    // It merges nothing: in the harder modes a penalty tile follows.
    bool useless = false;
    // A drop that moved nothing but the lifted tile, which came to rest here: `after` is the
    // board searched with only that tile moved.
    std::optional<engine::Vec2i> landing;
};

// The drops a search offers besides the merges: none, only those that merge something once
// the board has settled, or every one.
enum class Drops { None, Merging, All };

// Every merge a single tile can reach through empty places, every column it can be lifted
// over and dropped into (as `drops` says), and every sideways step of a joined piece that
// merges (with all drops, every one). The moves come in the same order whatever the drops:
// one search's are those of another left out. Without `paths` the moves' `cells` stay empty:
// of the many moves a bot weighs it plays one, and DragPlan finds its places then.
void FindDrags(const BotBoard& board, Drops drops, std::vector<DragMove>& out, bool paths = true);

// The drags of the board asked about last, found again only once the board changes: a bot
// waiting for the next row looks at the same board again and again.
class DragCache {
  public:
    const std::vector<DragMove>& For(const BotBoard& board, Drops drops);
    // The drags found last.
    const std::vector<DragMove>& Moves() const { return moves_; }
    // Counts the times the drags were found again: what a bot keeps of them holds while the
    // count stays.
    std::uint64_t Found() const { return found_; }

  private:
    std::uint64_t found_ = 0;
    BotBoard board_;
    Drops drops_ = Drops::None;
    bool valid_ = false;
    std::vector<DragMove> moves_;
};

// The finger's way for a drag on `board`, the board it was found on: press at the tile's
// centre, then through each place's centre; a merge ends three quarters of the way onto its
// tile. The places of a move found without paths are found here.
BotPlan DragPlan(const BotBoard& board, const DragMove& move);

}  // namespace tilerise::bots
