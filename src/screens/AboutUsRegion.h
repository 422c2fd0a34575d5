#pragma once

#include <string>

#include "screens/PopupPageRegion.h"
#include "screens/ScreenLinks.h"

namespace tilerise {

// Who made the game, with links to its pages.
class AboutUsRegion : public PopupPageRegion {
  public:
    explicit AboutUsRegion(engine::ui::Node& page);

    // One button per link, in order.
    void SetLinks(const std::vector<ScreenLinks::Link>& links);
    void CloseBTN_OnClick();
    void OpenUrl(const std::string& url);

  private:
    engine::ui::Node* links_;
    ScreenParts linkParts_;
};

}  // namespace tilerise
