#include "bridges/AdsModify.h"

namespace tilerise {

void AdsModify::InitAds() {}

bool AdsModify::IsAdsReady() {
    return desktopVideo != DesktopVideo::NotReady;
}

void AdsModify::ShowBanner(int) {
    ++record.bannerShows;
    record.bannerWanted = true;
}

void AdsModify::HideBanner() {
    ++record.bannerHides;
    record.bannerWanted = false;
}

void AdsModify::ShowInterstitial() {
    ++record.interstitials;
}

void AdsModify::ShowFullVideoOrInterstitial() {
    ++record.fullVideoOrInterstitials;
}

void AdsModify::ShowRewardVideo(const std::string& id, std::function<void()> complete,
                                std::function<void()> skip) {
    // Counted for every request, also when no video is ready.
    OnRewardVideoRequested.Raise();
    record.rewardVideos.push_back(id);
    if (!IsAdsReady()) return;
    if (desktopVideo == DesktopVideo::Skip) {
        if (skip) skip();
        return;
    }
    if (complete) complete();
}

}  // namespace tilerise
