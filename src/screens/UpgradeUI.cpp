/*
 * Draws the state of one booster button and plays its receive animations. The constructor adds the
 * pictures and labels to the button and registers two clips, which change those nodes as time
 * passes. PlayClip starts a clip and the Animate routine advances it frame by frame; the two
 * receive routines add the waits, the haptic and the new count around the clips. A flying plus-one
 * is only kept as data in flying_, for a caller to read through Flying(). Clicks are passed on to
 * MainUI.
 */
#include "screens/UpgradeUI.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "presentation/HapticBridge.h"
#include "screens/MainUI.h"

namespace tilerise {

namespace {
// Interface units per second of the flying plus-one, and its shortest flight.
constexpr float kFlySpeed = 1800.0f;
constexpr float kMinFlight = 0.35f;

// Joins the type's name, "UI." and the part, so the nodes of two booster types get different
// names.
std::string Part(UpgradeType type, const char* part) {
    return std::string(UpgradeTypeName(type)) + "UI." + part;
}
}  // namespace

UpgradeUI::UpgradeUI(engine::ui::Button& button, UpgradeType type,
                     engine::RoutineScheduler& scheduler)
    : upgradeType(type), button_(button), scheduler_(scheduler), routines_(scheduler) {
    // The parts take the button's size as it is now; a later resize does not reach the rectangles
    // set here.
    const float w = button.rect.w, h = button.rect.h;
    auto& icon = button.Add<engine::ui::Image>(Part(type, "Icon"),
                                               std::string("booster.") + UpgradeTypeName(type));
    icon.rect = {0, 0, w, h};
    // The cover fills from the bottom, so a shrinking cooldown reads like draining sand.
    cooldownCover = &button.Add<engine::ui::Image>(Part(type, "Cover"));
    cooldownCover->rect = {0, 0, w, h};
    cooldownCover->color = engine::Color::FromRgb8(20, 22, 40, 170);
    cooldownCover->cornerRadius = 32.0f;
    cooldownCover->fillMethod = engine::ui::FillMethod::Vertical;
    cooldownCover->active = false;
    cooldownCover->fillAmount = 0.0f;
    forbidImgObj = &button.Add<engine::ui::Image>(Part(type, "Forbid"), "booster.forbid");
    forbidImgObj->rect = {0, 0, w, h};
    forbidImgObj->active = false;
    usesLeftLabel = &button.Add<engine::ui::Label>(Part(type, "Count"), "0", 44.0f);
    usesLeftLabel->rect = {w * 0.62f, h * 0.70f, w * 0.38f, h * 0.30f};
    usesLeftLabel->bold = true;
    PlusOneText = &button.Add<engine::ui::Label>(Part(type, "PlusOne"), "", 56.0f);
    PlusOneText->rect = {0, h, w, 70.0f};
    PlusOneText->bold = true;
    PlusOneText->color = engine::Color::FromRgb8(255, 226, 120);
    PlusOneText->active = false;

    anim.AddClip(BoostReceiveClip, 0.35f, [this](float t) {
        // One swell and back.
        const float k = std::sin(std::clamp(t / 0.35f, 0.0f, 1.0f) * 3.14159265f);
        // The sine is 0 at both ends and 1 halfway, so the scale peaks at 1.18 after 0.175 s and
        // is back at 1 when the clip ends.
        button_.scale = 1.0f + 0.18f * k;
    });
    anim.AddClip(PlusOneClip, 0.8f, [this](float t) {
        const float k = std::clamp(t / 0.8f, 0.0f, 1.0f);
        PlusOneText->active = k < 1.0f;
        PlusOneText->rect.y = button_.rect.h + 90.0f * k;
        // Opaque for the first 0.48 s, then a straight fade: at k = 0.8 the alpha is 0.5. At k = 1
        // the label is switched off above.
        PlusOneText->color.a = k < 0.6f ? 1.0f : (1.0f - k) / 0.4f;
    });

    clickSubscription_ = button.OnClick.Subscribe([this] { OnClick(); });
}

UpgradeUI::~UpgradeUI() {
    // The routines use this object's members after each wait, so none may resume once it is gone.
    routines_.StopAll();
}

// Flight start times come from this clock, so the time given to PositionAt must come from it too.
double UpgradeUI::Now() const {
    return scheduler_.GetClock().Time();
}

void UpgradeUI::SetUsesLeft(int uses) {
    usesLeftLabel->text = std::to_string(uses);
}

void UpgradeUI::SetCooldownRemaining(float amount) {
    cooldownCover->active = amount != 0.0f;
    cooldownCover->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void UpgradeUI::SetForbidImg(bool isForbid) {
    forbidImgObj->active = isForbid;
}

void UpgradeUI::PlayClip(const char* name) {
    // One clip at a time: the one cut short first shows its last picture, so the plus-one
    // never stays up behind the receive swell.
    if (anim.IsPlaying()) anim.Update(anim.ClipLength(anim.CurrentClip()));
    anim.Play(name);
    // One Animate loop serves whichever clip is current; a second one would advance the clip twice
    // in a frame.
    if (!routines_.IsRunning("Animate")) routines_.Start(Animate(), "Animate");
}

engine::Routine UpgradeUI::Animate() {
    while (anim.IsPlaying()) {
        co_await engine::NextFrame();
        anim.Update(scheduler_.GetClock().DeltaTime());
    }
}

void UpgradeUI::PlayReceiveAnimation() {
    PlayClip(BoostReceiveClip);
}

void UpgradeUI::PlayPlusOneAnimation(int num) {
    PlusOneText->text = "+" + std::to_string(num);
    PlayClip(PlusOneClip);
}

void UpgradeUI::ReceiveUpgradeAnimation(int Amount, int usesLeft) {
    routines_.Start(ReceiveUpgradeRoutine(Amount, usesLeft), "ReceiveUpgradeRoutine");
}

// The count label keeps its old number until the plus-one has run its 0.8 s, then changes as the
// swell starts. The arguments are taken by value, so they survive the wait inside the coroutine.
engine::Routine UpgradeUI::ReceiveUpgradeRoutine(int Amount, int usesLeft) {
    PlayPlusOneAnimation(Amount);
    co_await engine::Wait(anim.ClipLength(PlusOneClip));
    HapticBridge::Trigger(HapticMoment::ReceiveBoost);
    PlayReceiveAnimation();
    SetUsesLeft(usesLeft);
}

engine::Vec2 UpgradeUI::FlyingPlusOne::PositionAt(double time) const {
    const double t = time - startTime - delay;
    // Before the start, delay included, the plus-one rests at `from`; a flight without duration is
    // at `to` at once, which also avoids dividing by zero.
    if (t <= 0.0 || duration <= 0.0f) return t <= 0.0 ? from : to;
    const float k = std::clamp(static_cast<float>(t / duration), 0.0f, 1.0f);
    // Quick at first and slowing toward the label: halfway through the time, three quarters of the
    // way is done.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    return from + (to - from) * eased;
}

void UpgradeUI::FlyingPlusOneReceive(engine::Vec2 from, int usesLeft, float delayToMove) {
    routines_.Start(FlyingPlusOneRoutine(from, usesLeft, delayToMove), "FlyingPlusOneRoutine");
}

engine::Routine UpgradeUI::FlyingPlusOneRoutine(engine::Vec2 from, int usesLeft,
                                                float delayToMove) {
    FlyingPlusOne flight;
    flight.from = from;
    // The target is fixed at the start; the flight does not follow the label if it moves later.
    flight.to = usesLeftLabel->ScreenRect().Center();
    flight.startTime = Now();
    flight.delay = std::max(0.0f, delayToMove);
    const engine::Vec2 d = flight.to - flight.from;
    // 900 units take 0.5 s; below 630 units the minimum of 0.35 s applies.
    flight.duration = std::max(kMinFlight, std::sqrt(d.x * d.x + d.y * d.y) / kFlySpeed);
    flying_ = flight;
    co_await engine::Wait(flight.delay + flight.duration);
    // Cleared before the swell, so the flying picture is gone when the button reacts.
    flying_.reset();
    HapticBridge::Trigger(HapticMoment::ReceiveBoost);
    PlayReceiveAnimation();
    SetUsesLeft(usesLeft);
}

void UpgradeUI::OnClick() {
    // Without a MainUI the click is dropped.
    if (MainUI::Instance) MainUI::Instance->OnUpgradeClick(upgradeType);
}

}  // namespace tilerise
