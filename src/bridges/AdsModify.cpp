/*
 * Routes the game's ad requests through one active facade to the host's ad objects. InitAds builds
 * those objects once and starts their loading, and their listeners load again after a close, so
 * the next ad is prepared without the game asking. Interstitials and rewarded videos are checked
 * for readiness when they are to be shown; if none is ready, a load starts and nothing appears. A
 * rewarded request leaves its handlers in the shared listener before the show, and the host's
 * later reward or skip call runs them.
 */
#include "bridges/AdsModify.h"

#include "engine/Log.h"

namespace tilerise {

AdsModify* AdsModify::Instance = nullptr;

namespace {
// The reports' names for the three kinds of ad.
constexpr std::string_view kBannerId = "banner";
constexpr std::string_view kInterstitialId = "插屏";
constexpr std::string_view kRewardVideoId = "激励视频";
constexpr std::string_view kBannerType = "1";
constexpr std::string_view kInterstitialType = "2";
constexpr std::string_view kRewardVideoType = "0";
}  // namespace

AdsModify::AdsModify(AdsLibrary::AdsBuilder& builder, BrenicReportManager& reports)
    : builder_(builder), reports_(reports) {
    // The first instance stays the active one. A later one is only marked inert and does not take
    // over, even after the first is destroyed.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        inert_ = true;
        return;
    }
    Instance = this;
}

AdsModify::~AdsModify() {
    // An inert instance that goes away must leave the pointer to the active one in place.
    if (Instance == this) Instance = nullptr;
}

void AdsModify::Report(std::string_view adId, std::string_view adType, std::string_view action,
                       int status) {
    EventProperties properties = {{"ad_id", std::string(adId)},
                                  {"ad_type", std::string(adType)},
                                  {"ad_platform", std::string()}};
    // The default of -1 leaves the property out, as for clicks; a rewarded video sends 0 when its
    // show starts and 1 when it completes.
    if (status >= 0) properties.push_back({"status", std::int64_t{status}});
    properties.push_back({"action_type", std::string(action)});
    reports_.StartReport(EventData::SYS_AD, properties);
}

void AdsModify::InitAds() {
    if (Instance && !Instance->inert_) Instance->Init();
}

void AdsModify::Init() {
    if (created_) {
        engine::Log::Warning("The ads are made once; InitAds was called again");
        return;
    }
    created_ = true;
    CreateBanner();
    CreateInterstitial(false);
    CreateInterstitial(true);
    CreateRewardVideo();
}

void AdsModify::CreateBanner() {
    // The callbacks are set before the ad is built and loaded, so no host call can come before its
    // handler is in place.
    bannerListener_.OnLoad = [this] { isBannerReady = true; };
    bannerListener_.OnClosed = [this] {
        banner_->Hide();
        // Cleared before the reload: if the host answered LoadAd with onLoad at once, clearing
        // afterwards would wipe out the new ready state.
        isBannerReady = false;
        banner_->LoadAd();
    };
    bannerListener_.OnClicked = [this] { Report(kBannerId, kBannerType, "click"); };
    banner_ = std::make_unique<AdsLibrary::Banner>(builder_, bannerListener_);
    banner_->Create(AdsLibrary::BannerPosition::Bottom);
    banner_->LoadAd();
}

void AdsModify::CreateInterstitial(bool isVideo) {
    AdsLibrary::AdsCallbackListener& listener =
        isVideo ? videoInterstitialListener_ : imgInterstitialListener_;
    std::unique_ptr<AdsLibrary::Interstitial>& ad = isVideo ? videoInterstitial_ : imgInterstitial_;
    // The capture refers to the member pointer that `ad` names, not to a local, so it stays valid
    // after this function returns and sees the ad assigned below.
    listener.OnClosed = [&ad] { ad->LoadAd(); };
    listener.OnLoadFailed = [&ad] { ad->LoadAd(); };
    listener.OnClicked = [this] { Report(kInterstitialId, kInterstitialType, "click"); };
    ad = std::make_unique<AdsLibrary::Interstitial>(builder_, listener);
    ad->Create(isVideo);
    ad->LoadAd();
}

void AdsModify::CreateRewardVideo() {
    rewardAdsCallbackListener.OnClosed = [this] { rewardVideo_->LoadAd(); };
    rewardAdsCallbackListener.OnLoadFailed = [this] { rewardVideo_->LoadAd(); };
    rewardAdsCallbackListener.OnClicked = [this] {
        Report(kRewardVideoId, kRewardVideoType, "click");
    };
    rewardVideo_ = std::make_unique<AdsLibrary::RewardVideo>(builder_, rewardAdsCallbackListener);
    rewardVideo_->Create();
    rewardVideo_->LoadAd();
}

bool AdsModify::RewardVideoReady() {
    // Having a host is enough to leave the desktop path, even if its builder class is missing; the
    // video then never becomes ready.
    if (!WithHost()) return desktopVideo != DesktopVideo::NotReady;
    return rewardVideo_ && rewardVideo_->IsLoaded();
}

bool AdsModify::IsAdsReady() {
    // True without an active facade, which matches ShowRewardVideo granting the reward at once in
    // that case.
    return !Instance || Instance->inert_ || Instance->RewardVideoReady();
}

void AdsModify::ShowBanner(int) {
    if (!Instance || Instance->inert_) return;
    ++Instance->record.bannerShows;
    Instance->record.bannerWanted = true;
    Instance->ShowBannerAd();
}

void AdsModify::ShowBannerAd() {
    // Only a loaded banner is reported as shown, but the show call goes to the host either way.
    if (isBannerReady) Report(kBannerId, kBannerType, "show");
    if (banner_) banner_->Show();
}

void AdsModify::HideBanner() {
    if (!Instance || Instance->inert_) return;
    ++Instance->record.bannerHides;
    Instance->record.bannerWanted = false;
    if (Instance->banner_) Instance->banner_->Hide();
}

void AdsModify::ShowInterstitial() {
    if (!Instance || Instance->inert_) return;
    ++Instance->record.interstitials;
    Instance->ShowImageInterstitial();
}

void AdsModify::ShowImageInterstitial() {
    if (!imgInterstitial_) return;
    if (!imgInterstitial_->IsLoaded()) {
        // This request is dropped, not queued: the load only serves a later call.
        imgInterstitial_->LoadAd();
        return;
    }
    Report(kInterstitialId, kInterstitialType, "show");
    imgInterstitial_->Show();
}

void AdsModify::ShowFullVideoOrInterstitial() {
    if (!Instance || Instance->inert_) return;
    ++Instance->record.fullVideoOrInterstitials;
    Instance->ShowFullVideo();
}

void AdsModify::ShowFullVideo() {
    if (!imgInterstitial_ || !videoInterstitial_) return;
    AdsLibrary::Interstitial* chosen = nullptr;
    // The video wins when both are loaded, and the image is the fallback. Either one is reported
    // under the same interstitial id and type.
    if (videoInterstitial_->IsLoaded())
        chosen = videoInterstitial_.get();
    else if (imgInterstitial_->IsLoaded())
        chosen = imgInterstitial_.get();
    if (!chosen) {
        videoInterstitial_->LoadAd();
        imgInterstitial_->LoadAd();
        return;
    }
    Report(kInterstitialId, kInterstitialType, "show");
    chosen->Show();
}

void AdsModify::ShowRewardVideo(const std::string& id, std::function<void()> complete,
                                std::function<void()> skip) {
    // Counted for every request, also when no video is ready.
    OnRewardVideoRequested.Raise();
    if (!Instance || Instance->inert_) {
        // No facade at all: nothing to show, nothing to report; the reward is not withheld.
        if (complete) complete();
        return;
    }
    Instance->record.rewardVideos.push_back(id);
    Instance->ShowReward(id, std::move(complete), std::move(skip));
}

void AdsModify::ShowReward(const std::string& id, std::function<void()> complete,
                           std::function<void()> skip) {
    if (!RewardVideoReady()) {
        if (rewardVideo_) rewardVideo_->LoadAd();
        return;
    }
    // Reported under the caller's id, whereas clicks on the video use the fixed kRewardVideoId.
    Report(id, kRewardVideoType, "show", 0);
    // The facade outlives every callback the host can still make.
    auto completion = [this, id, complete = std::move(complete)] {
        // The reward is given before the completion is reported. The id is captured by value
        // because the host may call back long after the request's reference has ended.
        if (complete) complete();
        Report(id, kRewardVideoType, "show", 1);
    };
    if (!WithHost()) {
        // A skipped desktop video leaves only the status 0 report, with no completion after it.
        if (desktopVideo == DesktopVideo::Skip) {
            if (skip) skip();
            return;
        }
        completion();
        return;
    }
    // Both handlers are replaced before Show, so the host's calls find this request's handlers; an
    // empty skip also clears the one left by an earlier request.
    rewardAdsCallbackListener.OnReward = std::move(completion);
    rewardAdsCallbackListener.OnSkipped = std::move(skip);
    if (rewardVideo_) rewardVideo_->Show();
}

}  // namespace tilerise
