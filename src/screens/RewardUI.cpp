/*
 * Builds one entry's nodes once, then SetUI or SetUIDouble fills in the picture and number through
 * the shared Show.
 */
#include "screens/RewardUI.h"

#include "screens/PopupPage.h"
#include "screens/ScreenParts.h"

namespace tilerise {

RewardUI::RewardUI(engine::ui::Node& parent, const std::string& name, float x, float y) {
    root = &parent.Add<engine::ui::Node>(name);
    root->rect = {x, y, Width, Height};
    icon = &root->Add<engine::ui::Image>(name + ".icon");
    icon->rect = {10, 80, 170, 170};
    amount = &root->Add<engine::ui::Label>(name + ".amount", "", 56.0f);
    amount->rect = {0, 0, Width, 76};
    amount->color = ScreenStyle::Text;
    amount->style = "Title";
    amount->bold = true;
}

void RewardUI::Show(UpgradeType type, int value) {
    const PopupPage* page = PopupPage::Instance;
    const auto index = static_cast<std::size_t>(type);
    // The enum value is the index, so RewardIcons must follow the order of UpgradeType. With no
    // page or too short a list the sprite name is empty and the amount still shows.
    icon->sprite = page && index < page->RewardIcons.size() ? page->RewardIcons[index] : "";
    amount->text = "*" + std::to_string(value);
}

void RewardUI::SetUI(const Reward& reward) {
    Show(reward.type, reward.value);
}

void RewardUI::SetUIDouble(const Reward& reward) {
    // Only the displayed number doubles: a value of 3 reads "*6" and the reward itself is
    // unchanged.
    Show(reward.type, 2 * reward.value);
}

}  // namespace tilerise
