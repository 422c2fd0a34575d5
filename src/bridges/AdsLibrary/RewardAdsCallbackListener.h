#pragma once

#include "bridges/AdsLibrary/AdsCallbackListener.h"

namespace tilerise::AdsLibrary {

// The listener of a rewarded video (host interface IRewardAdsAdapterListener): the four ad
// callbacks plus the start of playback, the reward and the skip.
class RewardAdsCallbackListener : public AdsCallbackListener {
  public:
    RewardAdsCallbackListener()
        : AdsCallbackListener(std::string(Constants::RewardAdsCallbackListenerClassName)) {}

    std::function<void()> OnStart;
    std::function<void()> OnReward;
    std::function<void()> OnSkipped;

    void OnHostCall(std::string_view method, std::int32_t argument) override;
};

}  // namespace tilerise::AdsLibrary
