/*
 * Lays out the rating card and gives both of its buttons one way out, OnCloseClick. RATE NOW first
 * stores the rated flag in the save, while LATER leaves without writing anything. The way out
 * reads the continue region's gameOver flag to pick the page call that follows.
 */
#include "screens/RateusPopupRegion.h"

#include "screens/ContinueRegion.h"
#include "screens/PopupPage.h"
#include "state/SaveManager.h"

namespace tilerise {

RateusPopupRegion::RateusPopupRegion(engine::ui::Node& page)
    : PopupPageRegion(page, "RateusPopupRegion") {
    auto& card = Card();
    rateUsText =
        &parts.Caption(card, "RateusPopupRegion.rateUsText", {0, 860, 900, 120}, "RATE US", 72.0f);
    rateUsText->bold = true;
    rateUsExplanationText = &parts.Caption(
        card, "RateusPopupRegion.rateUsExplanationText", {60, 560, 780, 240},
        "Enjoying Tilerise? Please take a moment to rate it. Thank you for your support!", 48.0f);
    rateUsExplanationText->wrap = true;
    // The button's own caption stays empty because nowText carries the words; its rectangle has
    // the button's 600 by 150 size and starts at 0, 0 inside it.
    auto& now = parts.Button(card, "RateusPopupRegion.AppraiseSuccessfully", {150, 300, 600, 150},
                             "", [this] { AppraiseSuccessfully(); });
    nowText = &parts.Caption(now, "RateusPopupRegion.nowText", {0, 0, 600, 150}, "RATE NOW", 56.0f,
                             ScreenStyle::ButtonText);
    auto& later = parts.Button(
        card, "RateusPopupRegion.OnCloseClick", {250, 110, 400, 130}, "",
        [this] { OnCloseClick(); }, ScreenStyle::SecondaryButton);
    laterText = &parts.Caption(later, "RateusPopupRegion.laterText", {0, 0, 400, 130}, "LATER",
                               48.0f, ScreenStyle::ButtonText);
}

void RateusPopupRegion::AppraiseSuccessfully() {
    // The flag has to be set before the save is written, or the rating would exist only in memory.
    SaveManager::LoadedSave().rated = true;
    SaveManager::SaveCurrentLoadedSave();
    OnCloseClick();
}

void RateusPopupRegion::OnCloseClick() {
    // Without a popup page there is nothing to leave; a rating given just before is already saved.
    if (!PopupPage::Instance) return;
    if (PopupPage::Instance->continueRegion->gameOver)
        PopupPage::Instance->ClosePopup(false);
    else
        PopupPage::Instance->ShowGameOverRegion();
}

}  // namespace tilerise
