#pragma once

#include "engine/ui/Node.h"

namespace tilerise {

// The badge on the start screen's shop button: shown while the player has 2000 reward points
// or more to spend.
class ShopBtn {
  public:
    static constexpr int BadgeFrom = 2000;

    explicit ShopBtn(engine::ui::Node& notify_) : notify(&notify_) {}

    // Every frame.
    void Update();

    engine::ui::Node* notify;
};

}  // namespace tilerise
