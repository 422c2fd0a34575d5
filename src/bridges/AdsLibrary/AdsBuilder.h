#pragma once

#include <memory>
#include <optional>

#include "bridges/AdsLibrary/AdsCallbackListener.h"
#include "bridges/AdsLibrary/AdsHost.h"
#include "bridges/AdsLibrary/RewardAdsCallbackListener.h"

namespace tilerise::AdsLibrary {

// The host's ads builder. The builder class and the current activity are looked up at the
// first call; when either is missing the host logs why once, and from then on every call
// does nothing and the build operations return nothing.
class AdsBuilder {
  public:
    // `host` may be null: no host app at all.
    explicit AdsBuilder(AdsHost* host) : host_(host) {}

    void InitAds();
    void ExitAds();
    std::unique_ptr<HostAd> BuildBanner(AdsCallbackListener& listener);
    std::unique_ptr<HostAd> BuildInterstitial(AdsCallbackListener& listener);
    std::unique_ptr<HostAd> BuildRewardVideo(RewardAdsCallbackListener& listener);

    // Whether the builder class and the current activity were obtained.
    bool HasBuilderClass();
    // Whether the game runs with a host app at all (its builder class may still be missing).
    bool HasHost() const { return host_ != nullptr; }

  private:
    AdsHost* host_;
    std::optional<bool> found_;
};

}  // namespace tilerise::AdsLibrary
