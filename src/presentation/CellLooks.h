#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "board/Cell.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "presentation/CellLook.h"
#include "presentation/ThemedCell.h"

namespace tilerise {

// The looks of every tile: one for each board tile, made when the tile gets its first value
// and dropped when the tile object goes, plus the phony tiles of the celebrations and the
// bursts of the last two seconds. The window draws from here.
class CellLooks {
  public:
    // With `themes` the tiles take the current theme's looks; empty leaves the shared colours.
    CellLooks(engine::RoutineScheduler& scheduler, std::vector<ThemedCell::CellTheme> themes,
              float phonyMoveSpeed);
    ~CellLooks();
    CellLooks(const CellLooks&) = delete;
    CellLooks& operator=(const CellLooks&) = delete;

    // The look of a board tile (made now if the tile has none yet).
    CellLook& Of(const Cell& cell);
    const CellLook* Find(const Cell* cell) const;
    // The board tiles' looks, in the order they were made.
    const std::vector<std::unique_ptr<CellLook>>& TileLooks() const { return looks_; }

    // A phony tile of `value` at `position`; it lives until it is destroyed.
    std::shared_ptr<CellLook> MakePhony(engine::Vec2 position, int value);
    const std::vector<std::shared_ptr<CellLook>>& Phonies() const { return phonies_; }
    // No phony tile in flight and every tile's picture still: a frame would change no look.
    bool AtRest() const;

    // Destruction bursts of the last 2 seconds.
    const std::vector<TileBurst>& Bursts() const { return bursts_; }

    // Every look's picture step.
    void Update();
    // Drops the phony tiles destroyed this frame and the bursts older than 2 seconds.
    void EndOfFrame();

  private:
    engine::RoutineScheduler& scheduler_;
    std::vector<ThemedCell::CellTheme> themes_;
    float phonyMoveSpeed_;
    // In the order the tiles got their looks, so every frame steps them in one order.
    std::vector<std::unique_ptr<CellLook>> looks_;
    std::unordered_map<const Cell*, CellLook*> byCell_;
    std::vector<std::shared_ptr<CellLook>> phonies_;
    std::vector<TileBurst> bursts_;
    engine::Subscription valueChanged_;
    engine::Subscription burst_;
    engine::Subscription gone_;
};

}  // namespace tilerise
