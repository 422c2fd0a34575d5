#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boosters/UpgradeType.h"
#include "engine/Event.h"
#include "engine/Vec2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/FadeableCGroup.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// The booster icon the tutorial shows under the board: one of three booster pictures with a
// count, and a frost over it once the timer is stopped. It lives at a world position (the
// anchor points are board places) and its button ("TutorialUpgrade") follows it in the
// interface, where the player presses it.
class TutorialUpgrade {
  public:
    static TutorialUpgrade* Instance;

    // Maps a world position to interface units (the window's camera and scale).
    using WorldToUi = std::function<engine::Vec2(engine::Vec2 world)>;

    // Counts the changes of what the mapping reads; without it every placing converts anew.
    using ViewChanges = std::function<std::uint64_t()>;

    TutorialUpgrade(engine::ui::Node& parent, WorldToUi worldToUi, ViewChanges viewChanges = {});
    ~TutorialUpgrade();
    TutorialUpgrade(const TutorialUpgrade&) = delete;
    TutorialUpgrade& operator=(const TutorialUpgrade&) = delete;

    // The first frame: faded out.
    void Start() { cGroup->FadeOut(true); }
    // Moves toward the target, fades, and puts the button where the icon is.
    void Update(float dt);

    void SetInitialState() { SetTimerFrozen(false); }
    void SetTimerFrozen(bool frozen) { freezeTimeVisual->active = frozen; }
    void SetShow(bool show) { cGroup->SetShown(show); }
    bool AtRest() const { return position == targetPos && cGroup->AtRest(); }
    void ShowAt(engine::Vec2 at);
    void MoveTo(engine::Vec2 to, float speed) {
        targetPos = to;
        moveSpeed = speed;
    }
    void SetCountLabel(const std::string& text) { countLabel->text = text; }
    // PauseTime, WildCard or DeleteRow; ChangeCard shows no picture.
    void SetUpgrade(UpgradeType type);
    // The booster whose picture shows, if any.
    std::optional<UpgradeType> Shown() const { return shown_; }

    // The button was pressed, and a press was released over it.
    engine::Event<> OnPressed;
    engine::Event<> OnClicked;

    engine::ui::Image* deleteRowIcon;
    engine::ui::Image* wildCardIcon;
    engine::ui::Image* timeStopIcon;
    engine::ui::Image* freezeTimeVisual;
    engine::ui::Label* countLabel;
    std::unique_ptr<FadeableCGroup> cGroup;
    engine::ui::Button* button;
    engine::Vec2 position;  // world
    engine::Vec2 targetPos;
    float moveSpeed = 5.0f;
    // The icon's side in tiles.
    float size = 0.9f;

  private:
    void Place();

    // Placed every frame with the label it sits under.
    engine::ui::Image* countBadge_ = nullptr;

    // The button's box and its count of parts when last laid out.
    std::optional<engine::ui::Rect> placed_;
    std::size_t placedParts_ = 0;

    WorldToUi worldToUi_;
    ViewChanges viewChanges_;
    // The position last converted and the view it was converted in, and what came of it.
    struct Converted {
        std::uint32_t x = 0, y = 0;
        std::uint64_t view = 0;
        bool operator==(const Converted&) const = default;
    };
    std::optional<Converted> converted_;
    engine::Vec2 centre_;
    float tile_ = 0;
    ScreenParts parts_;
    std::optional<UpgradeType> shown_;
};

}  // namespace tilerise
