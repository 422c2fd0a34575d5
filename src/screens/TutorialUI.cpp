/*
 * Builds a tutorial's overlay and drives its fades, its demonstration time bar and its NEXT press.
 * The root group fades the whole, while each text, the bar and NEXT sit in groups of their own, so
 * that a script can show them one at a time. The script's calls set fade targets, texts and
 * routines; Update has to run every frame to carry the fades out and to draw the bar's fill from
 * the slider's value. Place can run again whenever the board or the interface changes size.
 */
#include "screens/TutorialUI.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "presentation/Local.h"
#include "screens/TutorialUpgrade.h"

namespace tilerise {

TutorialUI* TutorialUI::Instance = nullptr;

namespace {
constexpr engine::Color TextColor = engine::Color::FromRgb8(244, 233, 216);
constexpr engine::Color BarColor = engine::Color::FromRgb8(58, 61, 92);
constexpr engine::Color FillColor = engine::Color::FromRgb8(245, 185, 113);
// How fast the overlay's parts fade in and out, opacity per second.
constexpr float PartFadeSpeed = 3.0f;
// The demonstration bar drains this share a second and stops at the floor.
constexpr float TimeBarDrain = 0.2f;
constexpr float TimeBarFloor = 0.3f;
}  // namespace

TutorialUI::TutorialUI(engine::ui::Node& parent, engine::RoutineScheduler& scheduler,
                       TutorialUpgrade& upgrade)
    : FadeableCGroup(parent.Add<engine::ui::FadeGroup>("TutorialUI")),
      upgrade_(upgrade),
      routines_(scheduler) {
    if (Instance)
        engine::Log::Error("There can only be one object of this type!");
    else
        Instance = this;
    cGroup->rect = parent.rect;
    defaultFadeInSpeed = defaultFadeOutSpeed = PartFadeSpeed;

    tutorialLabelGroup = MakeGroup("TutorialUI.tutorialLabelGroup");
    tutorialLabel =
        &parts_.Text(*tutorialLabelGroup->cGroup, "TutorialUI.tutorialLabel", {}, 80.0f, TextColor);
    headerLabelGroup = MakeGroup("TutorialUI.headerLabelGroup");
    headerLabel =
        &parts_.Text(*headerLabelGroup->cGroup, "TutorialUI.headerLabel", {}, 60.0f, TextColor);
    explanationLabelGroup = MakeGroup("TutorialUI.explanationLabelGroup");
    explanationlabel = &parts_.Text(*explanationLabelGroup->cGroup, "TutorialUI.explanationlabel",
                                    {}, 44.0f, TextColor);
    explanationlabel->wrap = true;
    for (engine::ui::Label* label : {tutorialLabel, headerLabel, explanationlabel})
        label->style = "Hud";
    tutorialLabel->bold = headerLabel->bold = true;

    timerGroup = MakeGroup("TutorialUI.timerGroup");
    // The slider holds the value and stays transparent; the two panels inside it do the drawing,
    // and Update sizes the fill.
    timeSlider = &parts_.Bar(*timerGroup->cGroup, "TutorialUI.timeSlider", {}, {0, 0, 0, 0});
    timeSlider->backgroundColor = {0, 0, 0, 0};
    sliderBackground_ = &parts_.Panel(*timeSlider, "TutorialUI.sliderThemes", {}, BarColor, 20.0f);
    sliderBackground_->style = "TimerBar";
    sliderFill_ = &parts_.Panel(*timeSlider, "TutorialUI.timeSliderFill", {}, FillColor, 20.0f);
    sliderFill_->style = "TimerFill";

    nextBTNGroup = MakeGroup("TutorialUI.nextBTNGroup");
    nextBTN = &parts_.Button(*nextBTNGroup->cGroup, "TutorialUI.NextButton_OnClick", {}, "",
                             [this] { NextButton_OnClick(); });
    nextBTNLabel =
        &parts_.Text(*nextBTN, "TutorialUI.nextBTNLabel", {}, 48.0f, ScreenStyle::ButtonText);
    nextBTNLabel->bold = true;

    // Added to the root rather than to a group of its own, so it fades with the whole overlay and
    // stays up when the other parts are hidden.
    closeButton = &parts_.Button(
        *cGroup, "TutorialUI.CloseButton_OnClick", {}, "", [this] { CloseButton_OnClick(); },
        ScreenStyle::SecondaryButton);
    auto& cross = parts_.Text(*closeButton, "TutorialUI.CloseButton.Cross", {}, 52.0f,
                              ScreenStyle::ButtonText);
    cross.text = "X";
    cross.bold = true;
    // The parts were created with empty rectangles; this gives them a first layout from fixed
    // board figures, with the full height as `safeTop`. It also replaces the font sizes given
    // above, except the cross's.
    Place({90, 500, 900, 900}, 150.0f, cGroup->rect.w, cGroup->rect.h, cGroup->rect.h);
}

TutorialUI::~TutorialUI() {
    // The routines write to the slider and to the pressed flag, so they end before the nodes are
    // removed.
    routines_.StopAll();
    if (engine::ui::Node* parent = cGroup->Parent()) parent->Remove(cGroup);
    if (Instance == this) Instance = nullptr;
}

// Each group covers the whole overlay, so the parts inside it can be placed in the overlay's own
// coordinates.
std::unique_ptr<FadeableCGroup> TutorialUI::MakeGroup(const std::string& name) {
    auto group = std::make_unique<FadeableCGroup>(parts_.Group(*cGroup, name, cGroup->rect));
    group->defaultFadeInSpeed = group->defaultFadeOutSpeed = PartFadeSpeed;
    return group;
}

void TutorialUI::Place(const engine::ui::Rect& b, float tile, float width, float height,
                       float safeTop) {
    cGroup->rect = {0, 0, width, height};
    for (FadeableCGroup* group :
         {tutorialLabelGroup.get(), headerLabelGroup.get(), explanationLabelGroup.get(),
          timerGroup.get(), nextBTNGroup.get()})
        group->cGroup->rect = cGroup->rect;
    // Above the board, bottom to top: the time bar where the game's own is, the explanation,
    // the header, and the title with the close button beside it.
    const float top = b.y + b.h;
    // The space between the board and the notch, never less than a tile, so the parts keep a size
    // even when the board reaches the top. With the board's top at 1400 and `safeTop` at 1920 it
    // is 520, and the title's band runs from 1774.4 to 1878.4.
    const float room = std::max(std::min(safeTop, height) - top, tile);
    // std::clamp needs its lower bound not to exceed the upper one, so `tile` must be at least 40
    // here. A room of 520 with tiles of 150 gives 36.4.
    const float barHeight = std::clamp(room * 0.07f, 12.0f, 0.3f * tile);
    timeSlider->rect = {b.x, top + room * 0.05f, b.w, barHeight};
    for (engine::ui::Image* part : {sliderBackground_, sliderFill_}) {
        part->rect = {0, 0, b.w, barHeight};
        part->cornerRadius = barHeight * 0.5f;
    }
    explanationlabel->rect = {b.x, top + room * 0.15f, b.w, room * 0.38f};
    explanationlabel->fontSize = std::min(tile * 0.27f, room * 0.075f);
    headerLabel->rect = {b.x, top + room * 0.54f, b.w, room * 0.16f};
    headerLabel->fontSize = std::min(tile * 0.36f, room * 0.1f);
    tutorialLabel->rect = {b.x, top + room * 0.72f, b.w, room * 0.2f};
    tutorialLabel->fontSize = std::min(tile * 0.48f, room * 0.13f);
    // A square, centred in the height of the title's band: with tiles of 150 and a room of 520 its
    // side is 82.5, and it starts 10.75 above the band's bottom.
    const float side = std::min(tile * 0.55f, room * 0.18f);
    closeButton->rect = {b.x + b.w - side, top + room * 0.72f + (room * 0.2f - side) * 0.5f, side,
                         side};
    for (const auto& child : closeButton->Children()) child->rect = {0, 0, side, side};
    // Under the board, between the tiles and the booster icon's row.
    const float rowZero = b.y + tile * 0.5f;
    // The button's centre lies 1.15 tiles below the centre of the bottom row. With the board at y
    // 500 and tiles of 150 that row's centre is 575, so the button spans 365 to 440.
    nextBTN->rect = {b.x + b.w * 0.5f - tile * 1.2f, rowZero - tile * 1.15f - tile * 0.25f,
                     tile * 2.4f, tile * 0.5f};
    for (const auto& child : nextBTN->Children()) child->rect = {0, 0, tile * 2.4f, tile * 0.5f};
    nextBTNLabel->fontSize = tile * 0.26f;
}

void TutorialUI::Update(float dt) {
    // A group done fading would only be set to the alpha it already has.
    if (!FadeableCGroup::AtRest()) FadeableCGroup::Update(dt);
    for (FadeableCGroup* group :
         {tutorialLabelGroup.get(), headerLabelGroup.get(), explanationLabelGroup.get(),
          timerGroup.get(), nextBTNGroup.get()})
        if (!group->AtRest()) group->Update(dt);
    // A sliver of time left still shows as a round end, not a speck.
    const float share = std::clamp(timeSlider->Normalized(), 0.0f, 1.0f);
    const engine::ui::Rect bar = timeSlider->rect;
    // The fill is never narrower than the bar is high: on a bar 900 by 36 a share of 0.01 is drawn
    // as 0.04. The width is tested first to avoid a division by zero, and the cap of 1 covers a
    // bar higher than it is wide.
    sliderFill_->fillAmount =
        share <= 0.0f || bar.w <= 0.0f ? 0.0f : std::max(share, std::min(1.0f, bar.h / bar.w));
}

// The parts vanish at once instead of fading, so nothing left from an earlier run shows. The root
// group's own fade is not touched.
void TutorialUI::SetInitialState() {
    tutorialLabel->text = Local::Localize("TUTORIAL");
    tutorialLabelGroup->FadeOut(true);
    headerLabelGroup->FadeOut(true);
    explanationLabelGroup->FadeOut(true);
    timerGroup->FadeOut(true);
    SetFrozen(false);
    SetNextButtonNext();
    nextBTNGroup->FadeOut(true);
}

void TutorialUI::ShowExplanationLabel(const std::string& text) {
    explanationLabelGroup->FadeIn(false);
    explanationlabel->text = text;
}

void TutorialUI::ShowHeaderLabel(const std::string& text) {
    headerLabelGroup->FadeIn(false);
    headerLabel->text = text;
}

// Only fades: a running TimeBar routine goes on draining the hidden bar until it reaches the floor
// or is stopped.
void TutorialUI::HideEverythingExpectNext() {
    tutorialLabelGroup->FadeOut(false);
    headerLabelGroup->FadeOut(false);
    explanationLabelGroup->FadeOut(false);
    timerGroup->FadeOut(false);
}

void TutorialUI::SetShowTimebar(bool show) {
    if (show) {
        timerGroup->FadeIn(false);
        // The old routine is stopped before a new one starts, so two never drain the same slider
        // and the bar begins again from full.
        routines_.Stop("TimeBar");
        SetFrozen(false);
        routines_.Start(TimeBar(), "TimeBar");
    } else {
        timerGroup->FadeOut(false);
        routines_.Stop("TimeBar");
    }
}

void TutorialUI::FreezeTimebar() {
    SetFrozen(true);
    upgrade_.SetTimerFrozen(true);
    // With its routine stopped, the bar stays at the value it had reached; SetShowTimebar(true)
    // lifts the frozen look here and refills it.
    routines_.Stop("TimeBar");
}

void TutorialUI::SetFrozen(bool frozen) {
    timebarFrozen = frozen;
    // The themed background may be null; the flag is kept either way.
    if (sliderThemes) sliderThemes->SetFrozen(frozen);
}

void TutorialUI::SetNextButtonNext() {
    nextBTNLabel->text = Local::Localize("NEXT");
}

void TutorialUI::SetNextButtonContinue() {
    nextBTNLabel->text = Local::Localize("CONTINUE");
}

void TutorialUI::SetNextButtonDone() {
    nextBTNLabel->text = Local::Localize("DONE");
}

void TutorialUI::NextButton_OnClick() {
    nextPressed = true;
    // A second tap cancels the pending reset; otherwise that one would clear the new press too
    // early.
    routines_.Stop("NextReset");
    routines_.Start(NextReset(), "NextReset");
}

// The flag outlives the end of the frame it was set in, so a tap that arrives after the script's
// poll in one frame is still there for the poll in the next.
engine::Routine TutorialUI::NextReset() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    nextPressed = false;
}

engine::Routine TutorialUI::TimeBar() {
    timeSlider->SetValue(1.0f);
    const engine::Clock& clock = routines_.GetClock();
    while (timeSlider->Value() > TimeBarFloor) {
        co_await engine::NextFrame();
        // At 0.2 a second the way from 1 to 0.3 takes 3.5 seconds. The max makes the last step
        // land on the floor itself, which ends the loop: from 0.31 a step of 0.02 gives 0.3, not
        // 0.29.
        timeSlider->SetValue(
            std::max(TimeBarFloor,
                     engine::MoveTowards(timeSlider->Value(), 0.0f,
                                         TimeBarDrain * static_cast<float>(clock.DeltaTime()))));
    }
}

}  // namespace tilerise
