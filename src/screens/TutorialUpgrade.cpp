/*
 * Shows one booster as an icon button at a world position, with a count badge, and passes its
 * presses and clicks on as events. SetUpgrade picks the picture, ShowAt puts the button somewhere
 * at once, and a changed targetPos makes Update glide it there. Every path ends in Place, which
 * converts the world position to interface units and skips the work when neither position nor view
 * has changed.
 */
#include "screens/TutorialUpgrade.h"

#include <algorithm>
#include <bit>

#include "engine/Log.h"

namespace tilerise {

TutorialUpgrade* TutorialUpgrade::Instance = nullptr;

namespace {
constexpr engine::Color BadgeColor = engine::Color::FromRgb8(224, 82, 78);
constexpr engine::Color FrostColor = engine::Color::FromRgb8(150, 215, 255, 150);
}  // namespace

TutorialUpgrade::TutorialUpgrade(engine::ui::Node& parent, WorldToUi worldToUi,
                                 ViewChanges viewChanges)
    : worldToUi_(std::move(worldToUi)), viewChanges_(std::move(viewChanges)) {
    if (Instance)
        engine::Log::Error("There should only be 1 object of this type!");
    else
        Instance = this;
    auto& group = parts_.Group(parent, "TutorialUpgrade.cGroup", parent.rect);
    cGroup = std::make_unique<FadeableCGroup>(group);
    cGroup->defaultFadeInSpeed = cGroup->defaultFadeOutSpeed = 4.0f;
    // Built as a box of 100 by 100; Place later gives the button and its children their real size.
    button = &group.Add<engine::ui::Button>("TutorialUpgrade");
    button->rect = {0, 0, 100, 100};
    auto icon = [&](const char* name, const char* sprite) {
        auto& image = button->Add<engine::ui::Image>(name, sprite);
        image.rect = button->rect;
        // Each icon starts hidden until SetUpgrade turns one on.
        image.active = false;
        return &image;
    };
    deleteRowIcon = icon("TutorialUpgrade.deleteRowIcon", "booster.DeleteRow");
    wildCardIcon = icon("TutorialUpgrade.wildCardIcon", "booster.WildCard");
    timeStopIcon = icon("TutorialUpgrade.timeStopIcon", "booster.PauseTime");
    freezeTimeVisual =
        &parts_.Panel(*button, "TutorialUpgrade.freezeTimeVisual", button->rect, FrostColor, 20.0f);
    freezeTimeVisual->active = false;
    countBadge_ =
        &parts_.Panel(*button, "TutorialUpgrade.countBadge", {70, 70, 40, 40}, BadgeColor, 20.0f);
    countLabel = &parts_.Text(*button, "TutorialUpgrade.countLabel", {70, 70, 40, 40}, 28.0f,
                              ScreenStyle::ButtonText);
    countLabel->bold = true;
    // Press and click are raised apart, since a drag has to begin while the pointer is still down,
    // before any click exists.
    parts_.Keep(button->OnPointerDown.Subscribe([this] { OnPressed.Raise(); }));
    parts_.Keep(button->OnClick.Subscribe([this] { OnClicked.Raise(); }));
    parts_.Feedback(*button);
}

TutorialUpgrade::~TutorialUpgrade() {
    if (engine::ui::Node* parent = cGroup->cGroup->Parent()) parent->Remove(cGroup->cGroup);
    if (Instance == this) Instance = nullptr;
}

// The position moves before Place runs, so the button is drawn where it stands this frame. With a
// moveSpeed of 5 and a `dt` of 0.02 it covers up to 0.1 world units.
void TutorialUpgrade::Update(float dt) {
    // Only the placing is done every frame: the camera may have moved the tiles.
    if (position != targetPos)
        position = engine::Vec2::MoveTowards(position, targetPos, moveSpeed * dt);
    if (!cGroup->AtRest()) cGroup->Update(dt);
    Place();
}

void TutorialUpgrade::ShowAt(engine::Vec2 at) {
    cGroup->FadeIn(false);
    position = at;
    // The target is set as well, or Update would carry the button off towards the previous one.
    targetPos = at;
    Place();
}

void TutorialUpgrade::SetUpgrade(UpgradeType type) {
    deleteRowIcon->active = wildCardIcon->active = timeStopIcon->active = false;
    shown_.reset();
    switch (type) {
        case UpgradeType::PauseTime:
            timeStopIcon->active = true;
            break;
        case UpgradeType::WildCard:
            wildCardIcon->active = true;
            break;
        case UpgradeType::DeleteRow:
            deleteRowIcon->active = true;
            break;
        // This type has no icon here: all three stay hidden and `shown_` stays empty.
        case UpgradeType::ChangeCard:
            return;
    }
    shown_ = type;
}

void TutorialUpgrade::Place() {
    if (!worldToUi_) return;
    // The button spans the icon's side in interface units, wherever the camera puts the tiles.
    // The same position in the same view lands where it did: converted once per move.
    const Converted seen{std::bit_cast<std::uint32_t>(position.x),
                         std::bit_cast<std::uint32_t>(position.y),
                         viewChanges_ ? viewChanges_() : 0};
    // Without a view counter a camera move could not be noticed, so the position is converted
    // every time. Comparing the floats by their bits costs at most a needless conversion, as
    // between 0 and -0.
    if (!viewChanges_ || converted_ != seen) {
        centre_ = worldToUi_(position);
        // A tile's width is measured by converting a point one world unit to the right: 540 and
        // 690 give 150.
        tile_ = (worldToUi_(position + engine::Vec2{1.0f, 0.0f}) - centre_).x;
        converted_ = seen;
    }
    const engine::Vec2 centre = centre_;
    const float tile = tile_;
    const float side = tile * size;
    // Two tiles under the bottom row may lie past the screen's edge on a short screen: the
    // icon stays whole inside it.
    const engine::ui::Node* layer = cGroup->cGroup->Parent();
    const engine::ui::Rect screen = layer ? layer->rect : cGroup->cGroup->rect;
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires, when the icon is larger than the screen. On a screen 1080 wide, a side of 150
    // leaves x between 0 and 930.
    const float x = std::clamp(centre.x - side * 0.5f, 0.0f, std::max(0.0f, screen.w - side));
    const float y = std::clamp(centre.y - side * 0.5f, side * 0.1f,
                               std::max(side * 0.1f, screen.h - side * 1.1f));
    const engine::ui::Rect rect{x, y, side, side};
    // Nothing else moves the button or its parts: the same box needs no new layout.
    if (placed_ == rect && button->rect == rect && placedParts_ == button->Children().size())
        return;
    // The number of children is remembered too: one added later has no size yet, so it forces a
    // new layout even for the same box.
    placed_ = rect;
    placedParts_ = button->Children().size();
    button->rect = rect;
    for (const auto& child : button->Children()) child->rect = {0, 0, side, side};
    // Has to follow the loop above, which stretched the badge and its label over the whole button.
    // For a side of 150 the badge is 54 wide, starts at 109.5 and so sticks out 13.5 past the
    // corner.
    const float badge = side * 0.36f;
    for (engine::ui::Node* corner :
         {static_cast<engine::ui::Node*>(countBadge_), static_cast<engine::ui::Node*>(countLabel)})
        corner->rect = {side - badge * 0.75f, side - badge * 0.75f, badge, badge};
    countLabel->fontSize = badge * 0.7f;
}

}  // namespace tilerise
