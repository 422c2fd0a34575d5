#pragma once

#include <optional>
#include <string>

#include "boosters/UpgradeType.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progress/LevelsControl.h"
#include "screens/ScreenParts.h"

namespace tilerise {

class UpgradeUI;

// The big picture of a level-up or news reward: a glow (`rewardImage`) behind one of five
// visuals, the four boosters as their buttons show them and the "x2" of a doubled score. At
// most one visual shows; each visual is also where that booster's flying plus-one starts.
class RewardVisuals {
  public:
    // Builds the glow and the five visuals, hidden, centred in `rect` of `parent`; nodes are
    // named "<owner>.wildCardVisual" and so on.
    void Build(ScreenParts& parts, engine::ui::Node& parent, const std::string& owner,
               engine::ui::Rect rect);

    // The visual of a reward: none for no reward.
    engine::ui::Node* VisualFor(std::optional<LevelsControl::LevelReward> reward) const;
    // Hides the five visuals, then shows `target` (and the glow) if given.
    void Show(engine::ui::Node* target);
    // Where a booster's flying plus-one starts: its visual.
    engine::ui::Node* PlusOneAnchor(UpgradeType type) const;

    engine::ui::Image* rewardImage = nullptr;
    engine::ui::Node* wildCardVisual = nullptr;
    engine::ui::Node* timeStopVisual = nullptr;
    engine::ui::Node* bombVisual = nullptr;
    engine::ui::Node* x2Visual = nullptr;
    engine::ui::Node* changeCardVisual = nullptr;
};

// The title of a reward as a source text for `Local::Localize`.
const char* LevelRewardTitle(LevelsControl::LevelReward reward);

// The booster bar's button of a booster, while the bar exists.
UpgradeUI* BarButton(UpgradeType type);

// The show sequence of a reward popup: the plus-one of `target` (if any) leaves its anchor for
// the bar after 1 s; 0.5 s later the confetti shoots; then another 0.5 s.
engine::Routine PlusOneThenConfetti(const RewardVisuals& visuals,
                                    std::optional<UpgradeType> target);

// Sends a plus-one from `anchor` (a node of a popup) to the booster's button on the bar,
// leaving after `delay` seconds; the button then shows the booster's count as it is then.
void FlyPlusOneToBar(UpgradeType type, const engine::ui::Node& anchor, float delay);

}  // namespace tilerise
