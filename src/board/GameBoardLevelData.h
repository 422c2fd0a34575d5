#pragma once

#include "board/GameBoardLevel.h"

namespace tilerise {

// The per-mode rules. Each function throws std::out_of_range naming "level" for a value
// outside Easy … PureChallenge; the board never passes one.
namespace GameBoardLevelData {
// Factor on the board's base row time; larger gives the player more time.
float GetNewRowTimeDelta(GameBoardLevel level);
bool CanUseUpgrade(GameBoardLevel level);
// A move that achieves nothing drops a penalty tile.
bool MoveEmptyGeneratorNewCell(GameBoardLevel level);
// Rising rows may bring joined tiles.
bool NewRowGeneratorJoint(GameBoardLevel level);
bool CanRevive(GameBoardLevel level);
}  // namespace GameBoardLevelData

}  // namespace tilerise
