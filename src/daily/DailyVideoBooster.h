#pragma once

#include <functional>
#include <string>

#include "boosters/UpgradeType.h"
#include "daily/BoosterReceiver.h"
#include "daily/TimeCtrl/TimeController.h"
#include "engine/Event.h"
#include "engine/Observable.h"

namespace tilerise {

// One of the four boosters a player can earn a few times a day by watching a video: a daily
// allowance and a cool-down of the time controller decide when its button is on, a click
// spends one of the allowance and starts the cool-down, a watched video gives one booster.
// Its button only shows `interactable` and `videoFx`.
class DailyVideoBooster {
  public:
    struct Kind {
        const char* name;          // "DailyBomb", ...
        const char* allowanceKey;  // a daily integer
        const char* cooldownKey;   // a countdown
        UpgradeType booster;
    };
    static const Kind DailyBomb;
    static const Kind DailyWild;
    static const Kind DailyTimer;
    static const Kind DailyChange;
    // All four share one video id; it only labels the video in the reports.
    static constexpr const char* VideoId = "daily_bomb";
    // The attention clip on the button.
    static constexpr const char* VideoFxClip = "VideoFx";

    // What a click asks of the rest of the game.
    struct Services {
        std::function<bool()> isAdsReady;
        // Runs `complete` when the video was watched to its end.
        std::function<void(const std::string& id, std::function<void()> complete)> showRewardVideo;
        // Stops the board's row timer while the video plays.
        std::function<void()> stopRowTimer;
        BoosterReceiver receiveBooster;
    };

    DailyVideoBooster(const Kind& kind, TimeController& timers, Services services);

    // Set-up when first enabled: follows the cool-down, then the allowance; each delivers its
    // value at once, so the allowance decides first.
    void Start();
    // Observer of the cool-down (seconds left): on, with the effect, once it has run out.
    void CheckTime(float c);
    // Observer of the allowance: on, with the effect, while some is left.
    void CheckTimer(int c);
    void OnClick();
    // The video was watched to its end.
    void VideoSuccessfully();

    const Kind& GetKind() const { return kind_; }
    // The button can be pressed.
    engine::Observable<bool> interactable{false};
    // The "VideoFx" clip plays.
    engine::Observable<bool> videoFx{false};
    // Raised when a video was watched, before the booster is given: the popup page closes and
    // the board resumes through its countdown.
    engine::Event<> OnVideoCompleted;

  private:
    const Kind& kind_;
    TimeController& timers_;
    Services services_;
    engine::ObservableInt* allowance_;
    engine::ObservableFloat* cooldown_;
    engine::Subscription cooldownSubscription_;
    engine::Subscription allowanceSubscription_;
};

}  // namespace tilerise
