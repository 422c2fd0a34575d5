#pragma once

#include "engine/Routine.h"
#include "screens/PopupPageRegion.h"

namespace tilerise {

// The revive offer: five seconds to watch a video ("revive") and play on.
class ContinueRegion : public PopupPageRegion {
  public:
    // True once an offer has run out; false again after a successful revive.
    bool gameOver = false;

    ContinueRegion(engine::ui::Node& page, engine::RoutineScheduler& scheduler);

    void SetUp();
    void ContinueWatchBTN_OnClick();
    void WatchVideoSuccessfully();
    void ContinueCancelBTN_OnClick();
    bool CountingDown() const { return routines_.IsRunning("DoContinue"); }

    engine::ui::Slider* continueSlider;
    engine::ui::Label* sliderSecondLabel;
    engine::ui::Label* watchAVideoText;
    engine::ui::Label* continueText;
    engine::ui::Label* closeText;

  private:
    engine::Routine DoContinue();
    void StopCountdown() { routines_.Stop("DoContinue"); }
    void ShowRemaining(float remaining);

    engine::RoutineRunner routines_;
};

}  // namespace tilerise
