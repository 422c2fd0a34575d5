#include "screens/MissionRow.h"

#include <cmath>

#include "boosters/UpgradeType.h"

namespace tilerise {

namespace {
constexpr engine::Color RowColor = engine::Color::FromRgb8(236, 228, 214);
constexpr engine::Color Grey = engine::Color::FromRgb8(160, 156, 150);
constexpr engine::Color NotifyColor = engine::Color::FromRgb8(226, 60, 50);
constexpr float PulseSeconds = 0.5f;
constexpr float PulseScale = 0.9f;
constexpr float IconStep = 96.0f;
}  // namespace

MissionRow::MissionRow(engine::ui::Node& parent, const std::string& name, float height,
                       std::function<void()> onClaim) {
    const float h = height;
    button = &parent.Add<engine::ui::Button>(name + ".Claim");
    button->rect = {0, 0, Width, h};
    if (onClaim) parts_.Keep(button->OnClick.Subscribe(std::move(onClaim)));
    parts_.Feedback(*button);
    bg = &parts_.Panel(*button, name + ".bg", {0, 0, Width, h}, RowColor, 24.0f);
    desc = &parts_.Text(*button, name + ".desc", {30, h * 0.48f, 560, h * 0.44f}, h * 0.29f);
    desc->align = engine::ui::TextAlign::Left;
    progress =
        &parts_.Text(*button, name + ".progress", {30, h * 0.08f, 560, h * 0.38f}, h * 0.25f);
    progress->align = engine::ui::TextAlign::Left;
    // The row's panel keeps its light colour in every theme, so its texts keep theirs: a theme's
    // title colour is light on the dark themes' cards and would all but vanish here.
    desc->style.clear();
    progress->style.clear();
    rewardGrid = &button->Add<engine::ui::Node>(name + ".rewardGrid");
    rewardGrid->rect = {610, 0, 300, h};
    notify =
        &parts_.Panel(*button, name + ".notify", {Width - 34, h - 34, 28, 28}, NotifyColor, 14.0f);
    notify->active = false;
}

MissionRow::~MissionRow() {
    if (engine::ui::Node* parent = button->Parent()) parent->Remove(button);
}

void MissionRow::PlaceAt(int index, float top, float gap) {
    button->rect.y = top - static_cast<float>(index + 1) * (button->rect.h + gap);
}

void MissionRow::SetClaimLook(bool claimed) {
    desc->color = claimed ? Grey : ScreenStyle::Text;
    progress->color = claimed ? Grey : ScreenStyle::Text;
    bg->active = !claimed;
    rewardGrid->active = !claimed;
}

void MissionRow::SetPulse(bool on) {
    if (pulsingRows_ && on != pulsing_) *pulsingRows_ += on ? 1 : -1;
    pulsing_ = on;
    notify->active = on;
    if (!on) progress->scale = 1.0f;
}

void MissionRow::CountPulseIn(int& pulsing) {
    pulsingRows_ = &pulsing;
    if (pulsing_) ++pulsing;
}

void MissionRow::StopPulse() {
    SetPulse(false);
    pulseTime_ = 0.0f;
}

void MissionRow::SetRewards(const std::vector<Reward>& rewards) {
    while (!rewardGrid->Children().empty()) rewardGrid->Remove(rewardGrid->Children().back().get());
    // Right-aligned, the first reward leftmost.
    float x = rewardGrid->rect.w - IconStep * static_cast<float>(rewards.size());
    int index = 0;
    for (const Reward& reward : rewards) {
        const std::string name = rewardGrid->Name() + "." + std::to_string(index++);
        auto& icon = rewardGrid->Add<engine::ui::Image>(
            name + ".icon", std::string("booster.") + UpgradeTypeName(reward.type));
        const float h = rewardGrid->rect.h, size = h * 0.45f;
        icon.rect = {x + (IconStep - size) * 0.5f, h * 0.38f, size, size};
        auto& amount = rewardGrid->Add<engine::ui::Label>(
            name + ".amount", "*" + std::to_string(reward.value), h * 0.22f);
        amount.rect = {x, h * 0.06f, IconStep, h * 0.3f};
        amount.color = ScreenStyle::Text;
        amount.bold = true;
        x += IconStep;
    }
}

void MissionRow::Pulse(float dt, std::uint64_t frames) {
    // Down to 0.9 over half a second and back, without end. The pulse counts on while the list
    // is hidden (it is where it would be when shown), so this runs every frame of a game.
    constexpr float period = 2.0f * PulseSeconds;
    for (std::uint64_t i = 0; i < frames; ++i) {
        const float t = pulseTime_ + dt;
        // Within one period past the start the remainder is that subtraction, exactly.
        if (t >= 0.0f && t < 2.0f * period)
            pulseTime_ = t < period ? t : t - period;
        else
            pulseTime_ = std::fmod(t, period);
    }
    const float k =
        pulseTime_ < PulseSeconds ? pulseTime_ / PulseSeconds : 2.0f - pulseTime_ / PulseSeconds;
    progress->scale = 1.0f - (1.0f - PulseScale) * k;
}

}  // namespace tilerise
