#pragma once

#include <string>
#include <vector>

#include "bridges/ChannelAdapter/ChannelCall.h"
#include "engine/ui/Node.h"

namespace tilerise {

// Hides its object in the builds of the channels listed.
class ChannelActiveUI {
  public:
    ChannelActiveUI(ChannelAdapter::ChannelCall& channel, engine::ui::Node& object,
                    std::vector<std::string> hideChannelList)
        : hideChannelList(std::move(hideChannelList)), channel_(channel), object_(object) {}

    // When first enabled.
    void OnEnable();

    std::vector<std::string> hideChannelList;

  private:
    ChannelAdapter::ChannelCall& channel_;
    engine::ui::Node& object_;
    bool enabled_ = false;
};

}  // namespace tilerise
