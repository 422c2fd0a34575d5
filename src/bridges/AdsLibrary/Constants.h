#pragma once

#include <string_view>

namespace tilerise::AdsLibrary {

// Simple names of the host classes, in the host app's bridge package.
struct Constants {
    static constexpr std::string_view AdsBuilderClassName = "AdsBuilder";
    static constexpr std::string_view AdsCallbackListenerClassName = "IAdsAdapterListener";
    static constexpr std::string_view RewardAdsCallbackListenerClassName =
        "IRewardAdsAdapterListener";
};

}  // namespace tilerise::AdsLibrary
