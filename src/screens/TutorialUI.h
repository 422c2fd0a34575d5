#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Slider.h"
#include "presentation/ThemedSliderBackground.h"
#include "screens/FadeableCGroup.h"
#include "screens/ScreenParts.h"

namespace tilerise {

class TutorialUpgrade;

// The tutorial's overlay: the "TUTORIAL" title, the header and explanation of the booster
// being taught, a demonstration time bar, the NEXT button and the close button. It has no
// backdrop, so the tiles under it still take presses.
class TutorialUI : public FadeableCGroup {
  public:
    static TutorialUI* Instance;

    TutorialUI(engine::ui::Node& parent, engine::RoutineScheduler& scheduler,
               TutorialUpgrade& upgrade);
    ~TutorialUI() override;

    // Lays the parts out around the board, `tile` units a tile (interface units), in an
    // interface of that size whose part clear of the screen's notch ends at `safeTop`.
    void Place(const engine::ui::Rect& board, float tile, float width, float height, float safeTop);
    void Update(float dt) override;

    void SetInitialState();
    // Every group done fading: a frame's step changes nothing that shows.
    bool AtRest() const {
        return FadeableCGroup::AtRest() && nextBTNGroup->AtRest() &&
               explanationLabelGroup->AtRest() && tutorialLabelGroup->AtRest() &&
               headerLabelGroup->AtRest() && timerGroup->AtRest();
    }
    void SetTutorialLabelShow(bool show) { tutorialLabelGroup->SetShown(show); }
    void SetNextBTNShow(bool show) { nextBTNGroup->SetShown(show); }
    void ShowExplanationLabel(const std::string& text);
    void HideExplanationLabel() { explanationLabelGroup->FadeOut(false); }
    void ShowHeaderLabel(const std::string& text);
    void HideHeaderLabel() { headerLabelGroup->FadeOut(false); }
    void HideEverythingExpectNext();
    void SetShowTimebar(bool show);
    void FreezeTimebar();
    void SetNextButtonNext();
    void SetNextButtonContinue();
    void SetNextButtonDone();

    // One tap counts for two frame ends, so the script's once-a-frame poll sees it once.
    void NextButton_OnClick();
    bool IsNextButtonPressed() const { return nextPressed; }
    void CloseButton_OnClick() { OnCloseClicked.Raise(); }
    // The close button was tapped: the tutorial leaves at once.
    engine::Event<> OnCloseClicked;

    engine::ui::Button* closeButton;
    engine::ui::Button* nextBTN;
    std::unique_ptr<FadeableCGroup> nextBTNGroup;
    engine::ui::Label* nextBTNLabel;
    engine::ui::Label* explanationlabel;
    std::unique_ptr<FadeableCGroup> explanationLabelGroup;
    engine::ui::Label* tutorialLabel;
    std::unique_ptr<FadeableCGroup> tutorialLabelGroup;
    engine::ui::Label* headerLabel;
    std::unique_ptr<FadeableCGroup> headerLabelGroup;
    engine::ui::Slider* timeSlider;
    std::unique_ptr<FadeableCGroup> timerGroup;
    // The time bar's themed background, when the theme data has one; it takes the frozen look.
    ThemedSliderBackground* sliderThemes = nullptr;
    bool timebarFrozen = false;
    bool nextPressed = false;

  private:
    engine::Routine NextReset();
    engine::Routine TimeBar();
    void SetFrozen(bool frozen);
    std::unique_ptr<FadeableCGroup> MakeGroup(const std::string& name);

    TutorialUpgrade& upgrade_;
    engine::RoutineRunner routines_;
    ScreenParts parts_;
    engine::ui::Image* sliderBackground_ = nullptr;
    engine::ui::Image* sliderFill_ = nullptr;
};

}  // namespace tilerise
