#pragma once

#include "boosters/Reward.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

namespace tilerise {

// One entry of a reward list: the booster's icon from the popup page's `RewardIcons` and the
// amount as "*" and the number.
class RewardUI {
  public:
    static constexpr float Width = 190.0f;
    static constexpr float Height = 250.0f;

    // Builds the entry's nodes under `parent` at `x`, `y`; the parent owns them.
    RewardUI(engine::ui::Node& parent, const std::string& name, float x, float y);

    void SetUI(const Reward& reward);
    // The doubled form: twice the value.
    void SetUIDouble(const Reward& reward);

    engine::ui::Node* root;
    engine::ui::Image* icon;
    engine::ui::Label* amount;

  private:
    void Show(UpgradeType type, int value);
};

}  // namespace tilerise
