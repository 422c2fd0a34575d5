#pragma once

#include "bridges/ChannelAdapter/ChannelCall.h"
#include "engine/Event.h"
#include "engine/ui/Button.h"

namespace tilerise {

// A button only the "OPPO" and "VIVO" channels have, dressed in that channel's look; a click
// makes the channel's other call. Any other channel, or none, hides it.
class ChannelOtherCallButton {
  public:
    // The looks are children of the button; the channel must outlive the component.
    ChannelOtherCallButton(ChannelAdapter::ChannelCall& channel, engine::ui::Button& button,
                           engine::ui::Node& oppoBtnShowObj, engine::ui::Node& vivoBtnShowObj);

    // When first enabled: picks the look, or hides the button.
    void OnEnable();
    void OnClick();

    engine::ui::Node& oppoBtnShowObj;
    engine::ui::Node& vivoBtnShowObj;

  private:
    ChannelAdapter::ChannelCall& channel_;
    engine::ui::Button& button_;
    bool enabled_ = false;
    engine::Subscription click_;
};

}  // namespace tilerise
