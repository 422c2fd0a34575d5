#pragma once

#include "screens/ScreenParts.h"

namespace tilerise {

// The picture a shared score would carry. Sharing is not offered, so nothing opens it.
class SharePreview {
  public:
    explicit SharePreview(engine::ui::Node& parent);
    ~SharePreview();
    SharePreview(const SharePreview&) = delete;
    SharePreview& operator=(const SharePreview&) = delete;

    void OnClose() { panel->active = false; }
    void OnShare() {}

    engine::ui::Image* panel;
    engine::ui::Label* currentScoreTxt;
    engine::ui::Label* bestScoreTxt;

  private:
    ScreenParts parts_;
};

}  // namespace tilerise
