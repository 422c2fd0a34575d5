#pragma once

#include <memory>

#include "bridges/AdsLibrary/AdsBuilder.h"

namespace tilerise::AdsLibrary {

// A rewarded video built by the host for its listener, which must outlive it. Without a host
// object every call does nothing and it is never loaded.
class RewardVideo {
  public:
    RewardVideo(AdsBuilder& builder, RewardAdsCallbackListener& listener)
        : ad_(builder.BuildRewardVideo(listener)) {}

    void Create();
    void LoadAd();
    void Show();
    bool IsLoaded();
    bool HasHostObject() const { return ad_ != nullptr; }

  private:
    std::unique_ptr<HostAd> ad_;
};

}  // namespace tilerise::AdsLibrary
