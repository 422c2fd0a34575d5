/*
 * Tile events drive the board looks: a value change makes or refreshes one, a burst records its
 * place and colour, and a tile's going drops its look. looks_ owns them and fixes their order,
 * while byCell_ finds them by the tile's address. Each frame Update steps the looks, and
 * EndOfFrame then clears what has ended.
 */
#include "presentation/CellLooks.h"

#include <algorithm>

#include "engine/Clock.h"

namespace tilerise {

CellLooks::CellLooks(engine::RoutineScheduler& scheduler, std::vector<ThemedCell::CellTheme> themes,
                     float phonyMoveSpeed)
    : scheduler_(scheduler), themes_(std::move(themes)), phonyMoveSpeed_(phonyMoveSpeed) {
    valueChanged_ = Cell::OnCellValueChanged.Subscribe(
        [this](Cell* cell) { Of(*cell).ValueChanged(cell->Value, cell->valueShowDelay); });
    burst_ = Cell::OnCellBurst.Subscribe([this](Cell* cell) {
        bursts_.push_back({cell->position, Of(*cell).sprite.fill, scheduler_.GetClock().Time()});
    });
    // Searches the map instead of calling Of, which would make a look for a tile that never had
    // one.
    gone_ = Cell::OnCellGone.Subscribe([this](Cell* cell) {
        const auto found = byCell_.find(cell);
        if (found == byCell_.end()) return;
        CellLook* look = found->second;
        byCell_.erase(found);
        std::erase_if(looks_,
                      [look](const std::unique_ptr<CellLook>& l) { return l.get() == look; });
    });
}

CellLooks::~CellLooks() {
    // The handlers capture this, so they are cut off before the lists they use are destroyed.
    gone_.Reset();
    burst_.Reset();
    valueChanged_.Reset();
}

CellLook& CellLooks::Of(const Cell& cell) {
    if (auto found = byCell_.find(&cell); found != byCell_.end()) return *found->second;
    looks_.push_back(std::make_unique<CellLook>(scheduler_, cell, themes_));
    CellLook& look = *looks_.back();
    // The look lives on the heap, so this pointer stays valid when looks_ grows.
    byCell_[&cell] = &look;
    return look;
}

const CellLook* CellLooks::Find(const Cell* cell) const {
    const auto found = byCell_.find(cell);
    return found == byCell_.end() ? nullptr : found->second;
}

std::shared_ptr<CellLook> CellLooks::MakePhony(engine::Vec2 position, int value) {
    auto phony = std::make_shared<CellLook>(scheduler_, position, value, themes_, phonyMoveSpeed_);
    // Phony tiles write into this object's own list, so one still held by its maker must not burst
    // after this object is gone.
    phony->burstSink = &bursts_;
    phonies_.push_back(phony);
    return phony;
}

void CellLooks::Update() {
    // A look's step changes only that look: the list stays as it is through the pass.
    for (const std::unique_ptr<CellLook>& look : looks_) look->Update();
    for (std::size_t i = 0; i < phonies_.size(); ++i)
        if (!phonies_[i]->destroyed) phonies_[i]->Update();
}

// Bursts are not considered: this can be true while some are still listed.
bool CellLooks::AtRest() const {
    for (const auto& phony : phonies_)
        if (!phony->destroyed) return false;
    for (const auto& look : looks_)
        if (!look->AtRest()) return false;
    return true;
}

void CellLooks::EndOfFrame() {
    // Most frames have neither a phony tile nor a burst: nothing to look through.
    if (!phonies_.empty())
        std::erase_if(phonies_, [](const std::shared_ptr<CellLook>& p) { return p->destroyed; });
    if (bursts_.empty()) return;
    // Bursts come in the order they happen: while the first is under 2 seconds old, all are.
    const double now = scheduler_.GetClock().Time();
    if (now - bursts_.front().time < 2.0) return;
    // With bursts at 1.0 and 2.5 s and the time at 3.0, the first goes and the second stays.
    std::erase_if(bursts_, [now](const TileBurst& b) { return now - b.time >= 2.0; });
}

}  // namespace tilerise
