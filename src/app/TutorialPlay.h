#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/ui/UiTree.h"
#include "screens/FingerVisual.h"
#include "screens/TipsMove.h"
#include "screens/Tutorial.h"
#include "screens/TutorialUI.h"
#include "screens/TutorialUpgrade.h"

namespace tilerise {

class Board;
class BoosterBar;
class GameUI;
class PopupPage;
class SplashScreenUI;
class UpgradeControl;

// The tutorial as the game runs it: the overlay, the booster icon and the finger over the
// interface, the scripts over the board, and the two ways in (a mode chosen before the first
// tutorial was seen, the pause popup's tutorial button). Also the board's idle hint.
class TutorialPlay {
  public:
    struct Services {
        engine::ui::UiTree& ui;
        engine::RoutineScheduler& scheduler;
        Board& board;
        UpgradeControl& upgrades;
        PopupPage& popups;
        GameUI& gameUI;
        // Part of the in-game interface: hidden while a lesson runs, like the HUD.
        BoosterBar& boosterBar;
        SplashScreenUI& splash;
        // A world position in interface units, as the window shows them now.
        std::function<engine::Vec2(engine::Vec2 world)> worldToUi;
        // Counts the changes of what worldToUi reads; without it every frame converts anew.
        std::function<std::uint64_t()> viewChanges;
    };

    explicit TutorialPlay(const Services& services);
    ~TutorialPlay();
    TutorialPlay(const TutorialPlay&) = delete;
    TutorialPlay& operator=(const TutorialPlay&) = delete;

    // The first frame's starts.
    void Start();
    // Lays the pieces out around the board where the camera puts it, and moves their fades,
    // the icon and the finger; once per frame, before the frame routines.
    void Update(float dt);

    Tutorial& Script() { return *tutorial_; }
    const Tutorial& Script() const { return *tutorial_; }
    TutorialUI& UI() { return *ui_; }
    const TutorialUI& UI() const { return *ui_; }
    TutorialUpgrade& Upgrade() { return *upgrade_; }
    const FingerVisual& Finger() const { return *finger_; }
    TipsMove& Tips() { return *tips_; }
    // No lesson, hand or tip under way: a frame's step changes nothing.
    bool AtRest() const;

  private:
    Services services_;
    // Holds the icon, above the overlay.
    engine::ui::Node* iconLayer_ = nullptr;
    std::unique_ptr<FingerVisual> finger_;
    std::unique_ptr<TutorialUI> ui_;
    std::unique_ptr<TutorialUpgrade> upgrade_;
    std::unique_ptr<Tutorial> tutorial_;
    std::unique_ptr<TipsMove> tips_;
    std::vector<engine::Subscription> subscriptions_;
    bool barHidden_ = false;
    // What the lessons' interface and the tip were last laid out for: nothing else moves their
    // boxes, so the same board, screen and notch need no new layout.
    struct Layout {
        engine::ui::Rect board;
        float tile = 0;
        engine::ui::Rect screen;
        float safeTop = 0;
        engine::ui::Rect hud;  // the tip's parent
        bool operator==(const Layout&) const = default;
    };
    std::optional<Layout> placed_;
    // The board's corners in the world and the view they were converted in, and where that put
    // the board on the screen.
    struct Converted {
        std::uint32_t lowX = 0, lowY = 0, highX = 0, highY = 0;
        std::uint64_t view = 0;
        bool operator==(const Converted&) const = default;
    };
    std::optional<Converted> converted_;
    engine::ui::Rect onScreen_;
    // What a step reads besides the pieces' own state: the view, the screen, the HUD's box and
    // its place on the screen, the grid's size, the icon's place and the lessons' bar. With
    // every piece at rest a step changes nothing until one of these moves.
    struct Surroundings {
        std::uint64_t view = 0;
        engine::ui::Rect screen;
        engine::ui::Rect hud;
        engine::ui::Rect safe;
        int gridWidth = 0, gridHeight = 0;
        engine::Vec2 icon;
        float bar = 0;
        bool operator==(const Surroundings&) const = default;
    };
    // None without the view's count: a move of the camera could not be told then.
    std::optional<Surroundings> Around() const;
    // Where the last step left every piece at rest.
    std::optional<Surroundings> restingIn_;
};

}  // namespace tilerise
