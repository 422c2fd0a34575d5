#pragma once

#include "engine/Event.h"
#include "engine/Observable.h"
#include "engine/Routine.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tilerise {

// The start screen's sign-in button: it carries a dot while today's double claim of the daily
// bonus is still open, and takes one breath each time that count changes to a value above 0.
class SginBtn {
  public:
    // The clip `sginBtn` plays on the button.
    static constexpr const char* PulseClip = "SginBtnPulse";

    SginBtn(engine::ui::Button& button, engine::RoutineScheduler& scheduler);
    ~SginBtn();
    SginBtn(const SginBtn&) = delete;
    SginBtn& operator=(const SginBtn&) = delete;

    // The first enable: follows the day's double claims left ("DoubleRefresh").
    void Start(engine::ObservableInt& doubleRefresh);
    // One value of "DoubleRefresh".
    void OnDoubleRefresh(int value);

    // The button asks for a tap: a double claim is open today.
    bool Pulsing() const { return pulsing_; }

    engine::ui::AnimationPlayer sginBtn;
    engine::ui::Image* notify;

  private:
    engine::Routine Pulse();

    engine::ui::Button& button_;
    engine::RoutineScheduler& scheduler_;
    engine::RoutineRunner routines_;
    engine::Subscription subscription_;
    bool pulsing_ = false;
};

}  // namespace tilerise
