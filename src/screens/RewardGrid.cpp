/*
 * Lays rewards out as one centred row. Each Fill throws the previous entries away and builds new
 * ones, so no entry pointer may be kept across a call.
 */
#include "screens/RewardGrid.h"

#include <algorithm>

namespace tilerise {

RewardGrid::RewardGrid(engine::ui::Node& parent, const std::string& name, engine::ui::Rect rect) {
    grid_ = &parent.Add<engine::ui::Node>(name);
    grid_->rect = rect;
}

void RewardGrid::Clear() {
    // The grid node holds the entries' nodes, so dropping the RewardUI objects alone would leave
    // the pictures behind. The roots are read from the entries, hence the removal before the
    // clear.
    for (const auto& entry : entries_) grid_->Remove(entry->root);
    entries_.clear();
}

void RewardGrid::Fill(const std::vector<Reward>& rewards, bool doubled) {
    Clear();
    const float count = static_cast<float>(rewards.size());
    // Entries close up when many share the row, and never spill out of it.
    const float step = count > 1 ? std::min(RewardUI::Width + 20.0f,
                                            (grid_->rect.w - RewardUI::Width) / (count - 1))
                                 : 0.0f;
    // In a grid 820 wide, three entries step by 210, take 610 and start at x 105; five step by
    // 157.5 and fill it from 0. An empty list skips the loop.
    const float width = RewardUI::Width + step * (count - 1);
    float x = (grid_->rect.w - width) * 0.5f;
    const float y = (grid_->rect.h - RewardUI::Height) * 0.5f;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto entry =
            std::make_unique<RewardUI>(*grid_, grid_->Name() + "." + std::to_string(i), x, y);
        if (doubled)
            entry->SetUIDouble(rewards[i]);
        else
            entry->SetUI(rewards[i]);
        entries_.push_back(std::move(entry));
        x += step;
    }
}

}  // namespace tilerise
