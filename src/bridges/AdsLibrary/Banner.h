#pragma once

#include <memory>

#include "bridges/AdsLibrary/AdsBuilder.h"
#include "bridges/AdsLibrary/BannerPosition.h"

namespace tilerise::AdsLibrary {

// A banner built by the host for its listener, which must outlive it. Without a host object
// every call does nothing.
class Banner {
  public:
    Banner(AdsBuilder& builder, AdsCallbackListener& listener)
        : ad_(builder.BuildBanner(listener)) {}

    void Create(BannerPosition position);
    void LoadAd();
    void Show();
    void Hide();
    bool HasHostObject() const { return ad_ != nullptr; }

  private:
    std::unique_ptr<HostAd> ad_;
};

}  // namespace tilerise::AdsLibrary
