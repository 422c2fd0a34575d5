#pragma once

#include <vector>

#include "daily/DailyVideoBooster.h"
#include "daily/TimeCtrl/TimeController.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// The button of one daily video booster ("DailyBomb.OnClick", ...): the booster's picture,
// on while the rules say it can be pressed, with the "VideoFx" glow while they say so; a
// running cool-down covers it and shows the time left.
class DailyVideoButton {
  public:
    DailyVideoButton(ScreenParts& parts, engine::ui::Node& parent, engine::ui::Rect rect,
                     DailyVideoBooster& booster, TimeController& timers,
                     engine::RoutineScheduler& scheduler);
    ~DailyVideoButton();
    DailyVideoButton(const DailyVideoButton&) = delete;
    DailyVideoButton& operator=(const DailyVideoButton&) = delete;

    void OnClick() { booster_.OnClick(); }

    // Holds the "VideoFx" clip.
    engine::ui::AnimationPlayer ani;
    engine::ui::Button* video;
    engine::ui::Image* glow;
    engine::ui::Image* cover;
    engine::ui::Label* timeLeft;

  private:
    void Refresh();
    void SetVideoFx(bool on);
    engine::Routine PlayVideoFx();

    DailyVideoBooster& booster_;
    TimeController& timers_;
    engine::ObservableFloat* cooldown_ = nullptr;
    engine::RoutineScheduler& scheduler_;
    engine::RoutineRunner routines_;
    std::vector<engine::Subscription> subscriptions_;
    bool videoFx_ = false;
};

}  // namespace tilerise
