#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace tilerise {

// What was asked of the ads without a host, for tests and tools.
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
// the one facade the game made (`Instance`). Without a host app (desktop, tests, the scenario
// runner) there are no ads: rewarded videos complete at once, banners and interstitials do
// nothing, and every request is recorded so tests and tools can read what the game asked for.
// Every rewarded video request is reported (mission slot 4 and achievement "10" count them).
class AdsModify {
  public:
    static AdsModify* Instance;

    AdsModify();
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

    static void InitAds();
    static bool IsAdsReady();
    // `height` is not used; callers pass 160.
    static void ShowBanner(int height);
    static void HideBanner();
    static void ShowInterstitial();
    static void ShowFullVideoOrInterstitial();
    // `complete` runs when the video was watched to its end (at once without a host); `skip`
    // when it was skipped. Neither runs when no video is ready.
    static void ShowRewardVideo(const std::string& id, std::function<void()> complete,
                                std::function<void()> skip = {});
};

}  // namespace tilerise
