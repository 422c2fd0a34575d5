#include "app/TutorialPlay.h"

#include <bit>

#include "board/Board.h"
#include "screens/BoosterBar.h"
#include "screens/GameUI.h"
#include "screens/PopupPage.h"
#include "screens/SplashScreenUI.h"

namespace tilerise {

TutorialPlay::TutorialPlay(const Services& services) : services_(services) {
    engine::ui::Node& root = services.ui.Root();
    finger_ = std::make_unique<FingerVisual>();
    // The icon is made first so the overlay can show its frost; it goes on top of the overlay
    // so it can be pressed wherever the overlay's parts lie.
    iconLayer_ = &root.Add<engine::ui::Node>("TutorialUpgrade.Layer");
    iconLayer_->rect = root.rect;
    upgrade_ =
        std::make_unique<TutorialUpgrade>(*iconLayer_, services.worldToUi, services.viewChanges);
    ui_ = std::make_unique<TutorialUI>(root, services.scheduler, *upgrade_);
    iconLayer_->SetAsLastSibling();
    tutorial_ = std::make_unique<Tutorial>(
        services.board, services.upgrades, services.popups, services.gameUI,
        Tutorial::Parts{*ui_, *upgrade_, *finger_}, services.scheduler);
    tips_ = std::make_unique<TipsMove>(*services.gameUI.cGroup, services.board);

    subscriptions_.push_back(services.splash.OnFirstTutorialDue.Subscribe(
        [this](GameBoardLevel mode) { tutorial_->ShowFirstTutorial(mode); }));
    subscriptions_.push_back(services.popups.OnTutorialRequested.Subscribe(
        [this](bool initial) { tutorial_->ShowTutorial(initial); }));
}

TutorialPlay::~TutorialPlay() {
    // Exactly the reverse of construction. The handlers call into tutorial_, so they go first, and
    // the icon layer is removed only once the TutorialUpgrade built on it is gone.
    subscriptions_.clear();
    tips_.reset();
    tutorial_.reset();
    ui_.reset();
    upgrade_.reset();
    services_.ui.Root().Remove(iconLayer_);
    finger_.reset();
}

void TutorialPlay::Start() {
    upgrade_->Start();
}

bool TutorialPlay::AtRest() const {
    return !tutorial_->Running() && !barHidden_ && ui_->AtRest() && upgrade_->AtRest() &&
           finger_->alpha == finger_->targetFingerAlpha &&
           finger_->position == finger_->targetFingerPos && !tips_->Enabled();
}

std::optional<TutorialPlay::Surroundings> TutorialPlay::Around() const {
    if (!services_.viewChanges) return std::nullopt;
    const engine::ui::Rect& screen = services_.ui.Root().rect;
    const Board& board = services_.board;
    return Surroundings{services_.viewChanges(),
                        screen,
                        services_.gameUI.cGroup->rect,
                        GameUI::Instance ? GameUI::Instance->cGroup->ScreenRect() : screen,
                        board.gridWidth,
                        board.gridHeight,
                        upgrade_->position,
                        ui_->timeSlider->Normalized()};
}

void TutorialPlay::Update(float dt) {
    // No lesson, fade, glide or hint, in the surroundings the last step laid everything out
    // for: only the finger's card could still follow the finger.
    if (restingIn_ && AtRest() && restingIn_ == Around()) {
        finger_->Update(dt);
        return;
    }
    // The lessons' icon stands where the booster buttons are; the buttons go while they run.
    if (tutorial_->Running() != barHidden_) {
        barHidden_ = tutorial_->Running();
        services_.boosterBar.Node().active = !barHidden_;
    }
    const Board& board = services_.board;
    const engine::Vec2 half{0.5f, 0.5f};
    const engine::Vec2 lowWorld = board.CoordinatesToPosition({0, 0}) - half;
    const engine::Vec2 highWorld =
        board.CoordinatesToPosition({board.gridWidth - 1, board.gridHeight - 1}) + half;
    // The same corners in the same view land where they did: converted once per move.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    const Converted corners{bits(lowWorld.x), bits(lowWorld.y), bits(highWorld.x),
                            bits(highWorld.y), services_.viewChanges ? services_.viewChanges() : 0};
    if (!services_.viewChanges || converted_ != corners) {
        const engine::Vec2 low = services_.worldToUi(lowWorld);
        const engine::Vec2 high = services_.worldToUi(highWorld);
        onScreen_ = {low.x, low.y, high.x - low.x, high.y - low.y};
        converted_ = corners;
    }
    const engine::ui::Rect& onScreen = onScreen_;
    const float tile = board.gridWidth > 0 ? onScreen.w / static_cast<float>(board.gridWidth) : 1;
    const engine::ui::Rect& screen = services_.ui.Root().rect;
    iconLayer_->rect = screen;
    // The in-game interface keeps clear of the screen's notch; so do the lessons' texts.
    const engine::ui::Rect safe =
        GameUI::Instance ? GameUI::Instance->cGroup->ScreenRect() : screen;
    const Layout layout{onScreen, tile, screen, safe.y + safe.h, services_.gameUI.cGroup->rect};
    if (placed_ != layout) {
        ui_->Place(onScreen, tile, screen.w, screen.h, layout.safeTop);
        tips_->Place(onScreen, tile);
        placed_ = layout;
    }

    ui_->Update(dt);
    upgrade_->Update(dt);
    finger_->Update(dt);
    tips_->Update(dt);
    restingIn_ = AtRest() ? Around() : std::nullopt;
}

}  // namespace tilerise
