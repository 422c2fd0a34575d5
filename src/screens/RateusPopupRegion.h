#pragma once

#include "screens/PopupPageRegion.h"

namespace tilerise {

// Asks the player to rate the game. No flow of the game opens it.
class RateusPopupRegion : public PopupPageRegion {
  public:
    explicit RateusPopupRegion(engine::ui::Node& page);

    void AppraiseSuccessfully();
    void OnCloseClick();
    void OnRateClick() {}

    engine::ui::Label* rateUsText;
    engine::ui::Label* rateUsExplanationText;
    engine::ui::Label* laterText;
    engine::ui::Label* nowText;
};

}  // namespace tilerise
