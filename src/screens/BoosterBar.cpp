/*
 * Lays out the four booster buttons and connects them to the booster control. Reports from the
 * control travel through event subscriptions to the matching button, while a press on an empty
 * booster goes the other way and opens the hint. The HUD and the control also hold plain pointers
 * to parts of the bar, which the destructor withdraws before those parts go. The control must
 * therefore outlive the bar.
 */
#include "screens/BoosterBar.h"

#include "engine/ui/Button.h"
#include "screens/MainUI.h"

namespace tilerise {

namespace {
constexpr float kButtonSize = 180.0f;
constexpr int kButtons = 4;

// Spreads the buttons with equal gaps between them and at both ends, relative to the bar. For a
// bar of 1080 by 240 the gap is (1080 - 720) / 5 = 72, so button 1 starts at x = 72 + 252 = 324
// and y is 30.
engine::ui::Rect ButtonRect(engine::ui::Rect bar, int index) {
    const float gap = (bar.w - kButtons * kButtonSize) / (kButtons + 1);
    return {gap + index * (kButtonSize + gap), (bar.h - kButtonSize) * 0.5f, kButtonSize,
            kButtonSize};
}
}  // namespace

BoosterBar::BoosterBar(engine::ui::UiTree& tree, engine::ui::Rect rect,
                       engine::RoutineScheduler& scheduler, UpgradeControl& control)
    : tree_(tree), control_(control) {
    node_ = &tree.Root().Add<engine::ui::Node>(NodeName);
    node_->rect = rect;
    auto button = [&](const char* name, int index) -> engine::ui::Button& {
        auto& b = node_->Add<engine::ui::Button>(name);
        b.rect = ButtonRect(rect, index);
        feedback_.Attach(b);
        return b;
    };
    timePauseUI_ =
        std::make_unique<UpgradeUI>(button("TimePauseUI", 0), UpgradeType::PauseTime, scheduler);
    wildCardUI_ = std::make_unique<WildCardUpgradeUI>(button("WildCardUI", 1), scheduler);
    deleteRowUI_ = std::make_unique<DeleteRowUpgradeUI>(button("DeleteRowUI", 2), scheduler);
    changeCardUI_ = std::make_unique<ChangeCardUpgradeUI>(button("ChangeCardUI", 3), scheduler);

    // The stop-timer's seconds sit in the middle of its button, over the cover.
    auto& pause = timePauseUI_->ButtonNode();
    freezeTimeText_ = &pause.Add<engine::ui::Label>("FreezeTimeText", "", 72.0f);
    freezeTimeText_->rect = {0, pause.rect.h * 0.3f, pause.rect.w, pause.rect.h * 0.4f};
    freezeTimeText_->bold = true;

    // The HUD gets its pointers only if it exists by now; the bar works without it.
    if (MainUI::Instance) {
        MainUI::Instance->timePauseUI = timePauseUI_.get();
        MainUI::Instance->wildCardUI = wildCardUI_.get();
        MainUI::Instance->deleteRowUI = deleteRowUI_.get();
        MainUI::Instance->changeCardUI = changeCardUI_.get();
    }
    hint_ = std::make_unique<BoosterHint>(*node_, scheduler);
    // A press on a booster with none left explains it; nothing else happens.
    for (UpgradeUI* ui : {timePauseUI_.get(), static_cast<UpgradeUI*>(wildCardUI_.get()),
                          static_cast<UpgradeUI*>(deleteRowUI_.get()),
                          static_cast<UpgradeUI*>(changeCardUI_.get())}) {
        // The handler holds `this` and a plain pointer to the button's object, so its subscription
        // must end before either is destroyed.
        subscriptions_.push_back(ui->ButtonNode().OnPointerDown.Subscribe([this, ui] {
            if (control_.UpgradesEnabled() && control_.UsesLeft(ui->upgradeType) == 0)
                hint_->Show(ui->upgradeType);
        }));
    }
    // Subscribing comes before RefreshButtons, so that what the refresh reports already reaches
    // the buttons.
    Follow(control);
    control.freezeTime_txt = freezeTimeText_;
    control.RefreshButtons();
}

// Keeps each subscription in `subscriptions_`, since the handlers use `this` and must stop when
// the bar goes.
void BoosterBar::Follow(UpgradeControl& control) {
    auto add = [this](engine::Subscription s) { subscriptions_.push_back(std::move(s)); };
    add(control.OnUsesLeftShown.Subscribe(
        [this](UpgradeType type, int uses) { Button(type).SetUsesLeft(uses); }));
    add(control.OnCoverShown.Subscribe(
        [this](UpgradeType type, float amount) { Button(type).SetCooldownRemaining(amount); }));
    add(control.OnUpgradesEnabledShown.Subscribe([this](bool enabled) {
        for (UpgradeType type : {UpgradeType::PauseTime, UpgradeType::WildCard,
                                 UpgradeType::DeleteRow, UpgradeType::ChangeCard})
            Button(type).SetForbidImg(!enabled);
    }));
    add(control.OnReceived.Subscribe([this](UpgradeType type, int amount, int usesLeft) {
        Button(type).ReceiveUpgradeAnimation(amount, usesLeft);
    }));
    // A position moves the drag image, and an empty one ends the drag. The stop-timer has no
    // draggable button, so a report for it is ignored.
    add(control.OnDragImage.Subscribe(
        [this](UpgradeType type, std::optional<engine::Vec2> position) {
            DraggableUpgradeUI* button = DraggableButton(type);
            if (!button) return;
            if (position)
                button->SetDragging(*position);
            else
                button->SetDragging(false);
        }));
}

// PauseTime leaves the switch and shares the final return, so the function has a button to return
// for any value.
UpgradeUI& BoosterBar::Button(UpgradeType type) {
    switch (type) {
        case UpgradeType::WildCard:
            return *wildCardUI_;
        case UpgradeType::DeleteRow:
            return *deleteRowUI_;
        case UpgradeType::ChangeCard:
            return *changeCardUI_;
        case UpgradeType::PauseTime:
            break;
    }
    return *timePauseUI_;
}

DraggableUpgradeUI* BoosterBar::DraggableButton(UpgradeType type) {
    switch (type) {
        case UpgradeType::WildCard:
            return wildCardUI_.get();
        case UpgradeType::DeleteRow:
            return deleteRowUI_.get();
        case UpgradeType::ChangeCard:
            return changeCardUI_.get();
        case UpgradeType::PauseTime:
            break;
    }
    return nullptr;
}

BoosterBar::~BoosterBar() {
    // The four pointers were set together, so comparing one is enough to tell whether the HUD
    // still shows this bar. If another bar has taken over, its pointers stay.
    if (MainUI::Instance && MainUI::Instance->timePauseUI == timePauseUI_.get()) {
        MainUI::Instance->timePauseUI = nullptr;
        MainUI::Instance->wildCardUI = nullptr;
        MainUI::Instance->deleteRowUI = nullptr;
        MainUI::Instance->changeCardUI = nullptr;
    }
    // Handlers go first because they reach into the buttons and the hint destroyed below.
    subscriptions_.clear();
    if (control_.freezeTime_txt == freezeTimeText_) control_.freezeTime_txt = nullptr;
    timePauseUI_.reset();
    wildCardUI_.reset();
    deleteRowUI_.reset();
    changeCardUI_.reset();
    hint_.reset();
    // The node leaves the tree last, as the button objects and the hint were built on nodes inside
    // it.
    tree_.Forget(node_);
    tree_.Root().Remove(node_);
}

void BoosterBar::SetRect(engine::ui::Rect rect) {
    node_->rect = rect;
    int index = 0;
    // The order must match the indexes given in the constructor, or buttons would swap places on a
    // resize. The casts give the list a single element type.
    for (UpgradeUI* ui : {timePauseUI_.get(), static_cast<UpgradeUI*>(wildCardUI_.get()),
                          static_cast<UpgradeUI*>(deleteRowUI_.get()),
                          static_cast<UpgradeUI*>(changeCardUI_.get())})
        ui->ButtonNode().rect = ButtonRect(rect, index++);
    hint_->FitTo(rect.w);
}

}  // namespace tilerise
