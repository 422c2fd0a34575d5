/*
 * Gates every call to the host's builder behind one remembered lookup, so callers need not check
 * for a host themselves.
 */
#include "bridges/AdsLibrary/AdsBuilder.h"

#include "bridges/AdsLibrary/Constants.h"

namespace tilerise::AdsLibrary {

bool AdsBuilder::HasBuilderClass() {
    // The optional keeps "not looked up yet" apart from "looked up and missing", so a failed
    // lookup is not repeated. A null host gives false without being dereferenced.
    if (!found_)
        found_ = host_ && host_->FindBuilder(Constants::AdsBuilderClassName, "currentActivity");
    return *found_;
}

void AdsBuilder::InitAds() {
    if (HasBuilderClass()) host_->CallBuilder("initAds");
}

void AdsBuilder::ExitAds() {
    if (HasBuilderClass()) host_->CallBuilder("exitAds");
}

std::unique_ptr<HostAd> AdsBuilder::BuildBanner(AdsCallbackListener& listener) {
    return HasBuilderClass() ? host_->Build("buildBanner", listener) : nullptr;
}

std::unique_ptr<HostAd> AdsBuilder::BuildInterstitial(AdsCallbackListener& listener) {
    return HasBuilderClass() ? host_->Build("buildInterstitial", listener) : nullptr;
}

std::unique_ptr<HostAd> AdsBuilder::BuildRewardVideo(RewardAdsCallbackListener& listener) {
    return HasBuilderClass() ? host_->Build("buildRewardVideo", listener) : nullptr;
}

}  // namespace tilerise::AdsLibrary
