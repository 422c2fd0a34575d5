#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridges/AdsLibrary/AdsBuilder.h"
#include "bridges/AdsLibrary/Banner.h"
#include "bridges/AdsLibrary/Interstitial.h"
#include "bridges/AdsLibrary/RewardVideo.h"
#include "bridges/Reports/BrenicReportManager.h"
#include "engine/Event.h"

namespace tilerise {

// What the game asked of the ads, for tests and tools.
struct AdsRecord {
    int bannerShows = 0;
    int bannerHides = 0;
    // The last banner call: whether a banner is meant to be visible.
    bool bannerWanted = false;
    int interstitials = 0;
    int fullVideoOrInterstitials = 0;
    std::vector<std::string> rewardVideos;
};

// The game's ads facade. The entries are static, as every caller reaches them; they act on
// the one facade the game made (`Instance`). With a host app the ads are the host's, built
// through its ads builder at InitAds; every show and click is reported ("sys.ad"). Without a
// host (desktop, tests, the scenario runner) there are no banners or interstitials, and
// rewarded videos complete at once, reported as with a host.
// Every rewarded video request is announced (mission slot 4 and achievement "10" count them).
class AdsModify {
  public:
    static AdsModify* Instance;

    // The builder says whether there is a host app; both must outlive the facade.
    AdsModify(AdsLibrary::AdsBuilder& builder, BrenicReportManager& reports);
    ~AdsModify();
    AdsModify(const AdsModify&) = delete;
    AdsModify& operator=(const AdsModify&) = delete;

    // What a rewarded video does without a host. Tests and the scenario runner switch it to
    // play the no-video and skipped-video paths; players always get Complete.
    enum class DesktopVideo { Complete, NotReady, Skip };
    DesktopVideo desktopVideo = DesktopVideo::Complete;
    AdsRecord record;

    // A rewarded video was asked for, whether one is ready or not.
    static inline engine::Event<> OnRewardVideoRequested;

    // Creates the banner, the two interstitials and the rewarded video, once.
    static void InitAds();
    static bool IsAdsReady();
    // `height` is not used; callers pass 160.
    static void ShowBanner(int height);
    static void HideBanner();
    static void ShowInterstitial();
    static void ShowFullVideoOrInterstitial();
    // `complete` runs when the video was watched to its end (at once without a host); `skip`
    // when it was skipped. Neither runs when no video is ready. With a host the latest
    // request's handlers are the ones a reward or a skip runs.
    static void ShowRewardVideo(const std::string& id, std::function<void()> complete,
                                std::function<void()> skip = {});

    // The host's state, for tests and tools.
    bool WithHost() const { return builder_.HasHost(); }
    bool isBannerReady = false;
    AdsLibrary::RewardAdsCallbackListener rewardAdsCallbackListener;

  private:
    void Init();
    void CreateBanner();
    void CreateInterstitial(bool isVideo);
    void CreateRewardVideo();
    bool RewardVideoReady();
    void ShowBannerAd();
    void ShowImageInterstitial();
    void ShowFullVideo();
    void ShowReward(const std::string& id, std::function<void()> complete,
                    std::function<void()> skip);
    // One "sys.ad" report; `status` is left out when negative.
    void Report(std::string_view adId, std::string_view adType, std::string_view action,
                int status = -1);

    AdsLibrary::AdsBuilder& builder_;
    BrenicReportManager& reports_;
    bool inert_ = false;
    bool created_ = false;
    // Each listener outlives the ad the host built for it.
    AdsLibrary::AdsCallbackListener bannerListener_;
    AdsLibrary::AdsCallbackListener imgInterstitialListener_;
    AdsLibrary::AdsCallbackListener videoInterstitialListener_;
    std::unique_ptr<AdsLibrary::Banner> banner_;
    std::unique_ptr<AdsLibrary::Interstitial> imgInterstitial_;
    std::unique_ptr<AdsLibrary::Interstitial> videoInterstitial_;
    std::unique_ptr<AdsLibrary::RewardVideo> rewardVideo_;
};

}  // namespace tilerise
