#pragma once

#include <string>

#include "engine/ui/FadeGroup.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// Base of every popup region: one fade group inside the popup page, shown and hidden at once.
class PopupPageRegion {
  public:
    // Builds the region's fade group, hidden, under the page. `typeName` names the group and
    // is what the scenario runner reports as the popup showing.
    PopupPageRegion(engine::ui::Node& page, std::string typeName);
    virtual ~PopupPageRegion();
    PopupPageRegion(const PopupPageRegion&) = delete;
    PopupPageRegion& operator=(const PopupPageRegion&) = delete;

    // Opacity 1 or 0 at once and both input flags to `show`; asks for the banner on show and
    // hides it on hide. `video` changes nothing.
    virtual void SetShow(bool show, bool video = false);
    bool IsShowed() const { return cGroup->alpha == 1.0f; }
    const std::string& TypeName() const { return typeName_; }

    engine::ui::FadeGroup* cGroup;

  protected:
    // The card in the middle of the screen that holds the region's controls.
    engine::ui::Image& Card() { return *card_; }
    ScreenParts parts;

  private:
    std::string typeName_;
    engine::ui::Image* card_;
};

}  // namespace tilerise
