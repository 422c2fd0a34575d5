#pragma once

#include <string_view>

namespace tilerise::ChannelAdapter {

// Simple names of the host classes, in the host app's bridge package.
struct Constants {
    static constexpr std::string_view ChannelAdapterBuilderClass = "AdapterBuilder";
    static constexpr std::string_view ChannelActionCallbackInterface = "IChannelActionCallback";
};

}  // namespace tilerise::ChannelAdapter
