/*
 * Dresses a button in one of two looks according to the channel's name, and turns its clicks into
 * the channel's other call. The constructor subscribes to the clicks; the look is settled the
 * first time OnEnable runs and is not revisited.
 */
#include "bridges/Application/ChannelOtherCallButton.h"

namespace tilerise {

ChannelOtherCallButton::ChannelOtherCallButton(ChannelAdapter::ChannelCall& channel,
                                               engine::ui::Button& button,
                                               engine::ui::Node& oppoBtnShowObj,
                                               engine::ui::Node& vivoBtnShowObj)
    : oppoBtnShowObj(oppoBtnShowObj),
      vivoBtnShowObj(vivoBtnShowObj),
      channel_(channel),
      button_(button),
      click_(button.OnClick.Subscribe([this] { OnClick(); })) {}

void ChannelOtherCallButton::OnEnable() {
    if (enabled_) return;
    enabled_ = true;
    const std::string name = channel_.Channel();
    if (name == "OPPO") {
        oppoBtnShowObj.active = true;
        vivoBtnShowObj.active = false;
    } else if (name == "VIVO") {
        oppoBtnShowObj.active = false;
        vivoBtnShowObj.active = true;
    } else {
        // An empty name, as Channel returns without an adapter, lands here too.
        button_.active = false;
    }
}

void ChannelOtherCallButton::OnClick() {
    // The channel's answer means nothing to the game.
    (void)channel_.OtherCall("");
}

}  // namespace tilerise
