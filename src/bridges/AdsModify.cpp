#include "bridges/AdsModify.h"

#include "engine/Log.h"

namespace tilerise {

AdsModify* AdsModify::Instance = nullptr;

AdsModify::AdsModify() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

AdsModify::~AdsModify() {
    if (Instance == this) Instance = nullptr;
}

void AdsModify::InitAds() {}

bool AdsModify::IsAdsReady() {
    return !Instance || Instance->desktopVideo != DesktopVideo::NotReady;
}

void AdsModify::ShowBanner(int) {
    if (!Instance) return;
    ++Instance->record.bannerShows;
    Instance->record.bannerWanted = true;
}

void AdsModify::HideBanner() {
    if (!Instance) return;
    ++Instance->record.bannerHides;
    Instance->record.bannerWanted = false;
}

void AdsModify::ShowInterstitial() {
    if (Instance) ++Instance->record.interstitials;
}

void AdsModify::ShowFullVideoOrInterstitial() {
    if (Instance) ++Instance->record.fullVideoOrInterstitials;
}

void AdsModify::ShowRewardVideo(const std::string& id, std::function<void()> complete,
                                std::function<void()> skip) {
    // Counted for every request, also when no video is ready.
    OnRewardVideoRequested.Raise();
    if (Instance) Instance->record.rewardVideos.push_back(id);
    if (!IsAdsReady()) return;
    if (Instance && Instance->desktopVideo == DesktopVideo::Skip) {
        if (skip) skip();
        return;
    }
    if (complete) complete();
}

}  // namespace tilerise
