#pragma once

#include <optional>
#include <string>

#include "boosters/UpgradeType.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace tilerise {

// One booster button on the bar: its count, the cover over it (the bomb's cooldown or the
// stop-timer's time left), the forbidden mark and the receive animations. It decides nothing;
// the booster control tells it what to show.
class UpgradeUI {
  public:
    static constexpr const char* BoostReceiveClip = "BoostReceive";
    static constexpr const char* PlusOneClip = "UpgradePlusOne";

    // Builds the button's parts inside `button`, which must outlive this object.
    UpgradeUI(engine::ui::Button& button, UpgradeType type, engine::RoutineScheduler& scheduler);
    virtual ~UpgradeUI();
    UpgradeUI(const UpgradeUI&) = delete;
    UpgradeUI& operator=(const UpgradeUI&) = delete;

    UpgradeType upgradeType;
    engine::ui::Label* usesLeftLabel = nullptr;
    engine::ui::Image* cooldownCover = nullptr;
    engine::ui::Label* PlusOneText = nullptr;
    engine::ui::Image* forbidImgObj = nullptr;
    engine::ui::AnimationPlayer anim;
    // A click would ask for a get-this-booster offer; nothing offers one, so it stays off.
    bool watchVideoEnabled = false;

    engine::ui::Button& ButtonNode() { return button_; }
    const engine::ui::Button& ButtonNode() const { return button_; }

    void SetUsesLeft(int uses);
    // The cover shows exactly when `amount` is not 0, filled to that share.
    void SetCooldownRemaining(float amount);
    void SetForbidImg(bool isForbid);
    void PlayReceiveAnimation();
    void PlayPlusOneAnimation(int num);
    void ReceiveUpgradeAnimation(int Amount, int usesLeft);
    engine::Routine ReceiveUpgradeRoutine(int Amount, int usesLeft);
    // `from` is a point of the interface (units of the reference screen).
    void FlyingPlusOneReceive(engine::Vec2 from, int usesLeft, float delayToMove);
    engine::Routine FlyingPlusOneRoutine(engine::Vec2 from, int usesLeft, float delayToMove);
    void OnClick();
    void SetWatchForUpgradeEnabled(bool) {}

    // A plus-one on its way from where a booster was won to the count label; the window
    // draws it.
    struct FlyingPlusOne {
        engine::Vec2 from;
        engine::Vec2 to;
        double startTime = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        // Where it is at `time`, and whether it has set off yet.
        engine::Vec2 PositionAt(double time) const;
    };
    const std::optional<FlyingPlusOne>& Flying() const { return flying_; }
    double Now() const;
    bool RoutineRunning(const std::string& name) const { return routines_.IsRunning(name); }

  protected:
    engine::RoutineRunner& Routines() { return routines_; }

  private:
    void PlayClip(const char* name);
    engine::Routine Animate();

    engine::ui::Button& button_;
    engine::RoutineScheduler& scheduler_;
    std::optional<FlyingPlusOne> flying_;
    engine::Subscription clickSubscription_;
    engine::RoutineRunner routines_;
};

}  // namespace tilerise
