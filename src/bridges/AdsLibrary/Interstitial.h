#pragma once

#include <memory>

#include "bridges/AdsLibrary/AdsBuilder.h"

namespace tilerise::AdsLibrary {

// An interstitial (a still image or a video) built by the host for its listener, which must
// outlive it. Without a host object every call does nothing and it is never loaded.
class Interstitial {
  public:
    Interstitial(AdsBuilder& builder, AdsCallbackListener& listener)
        : ad_(builder.BuildInterstitial(listener)) {}

    void Create(bool isVideo);
    void LoadAd();
    void Show();
    bool IsLoaded();
    bool HasHostObject() const { return ad_ != nullptr; }

  private:
    std::unique_ptr<HostAd> ad_;
};

}  // namespace tilerise::AdsLibrary
