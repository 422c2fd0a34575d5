#pragma once

#include <memory>
#include <vector>

#include "boosters/Reward.h"
#include "engine/ui/Node.h"
#include "screens/RewardUI.h"

namespace tilerise {

// The row of reward entries of a popup (`rewardGrid`): entries are made for a list of rewards
// and removed again before the next list, centred in the grid.
class RewardGrid {
  public:
    RewardGrid(engine::ui::Node& parent, const std::string& name, engine::ui::Rect rect);

    void Clear();
    // One entry per reward, in order; doubled entries show twice the value.
    void Fill(const std::vector<Reward>& rewards, bool doubled);

    engine::ui::Node& Node() { return *grid_; }
    const std::vector<std::unique_ptr<RewardUI>>& Entries() const { return entries_; }

  private:
    engine::ui::Node* grid_;
    std::vector<std::unique_ptr<RewardUI>> entries_;
};

}  // namespace tilerise
