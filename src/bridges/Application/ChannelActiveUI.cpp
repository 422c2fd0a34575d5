/*
 * Checks the channel name on the first enable only; later calls leave the object's active state
 * alone.
 */
#include "bridges/Application/ChannelActiveUI.h"

#include <algorithm>

namespace tilerise {

void ChannelActiveUI::OnEnable() {
    if (enabled_) return;
    enabled_ = true;
    const std::string name = channel_.Channel();
    if (std::find(hideChannelList.begin(), hideChannelList.end(), name) != hideChannelList.end())
        object_.active = false;
}

}  // namespace tilerise
