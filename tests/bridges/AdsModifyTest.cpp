// The ads facade over a host app: what it asks of the host's ads, which ad it picks, and the
// "sys.ad" report of every show and click.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FakeHost.h"
#include "bridges/AdsModify.h"
#include "engine/Log.h"
#include "platform/net/OpenSslDigest.h"

namespace {

using namespace tilerise;
using test::Calls;

// The properties of a report as written in its body, in their order.
std::string Properties(const PendingReport& report) {
    // The ordered type keeps the keys as they were written. The plain json type sorts them, which
    // would hide a change in their order.
    const auto body = nlohmann::ordered_json::parse(report.body);
    return body["events"][0]["properties"].dump();
}

// A facade with its fake host and a log of sent reports. Members are built in the order written,
// and that order matters: the log is there before anything can write to it, the digest before the
// reports, and the host and builder before the facade that uses them. The tests call static
// methods, which reach the `ads` object held here.
struct HostAds : ::testing::Test {
    engine::LogCapture log;
    platform::OpenSslDigest digest;
    BrenicReportManager reports{digest, nullptr, "", [] { return std::int64_t{1700000000}; }};
    test::ReportLog sent{reports};
    test::FakeAdsHost host;
    AdsLibrary::AdsBuilder builder{&host};
    AdsModify ads{builder, reports};
    int requested = 0;
    // The event is static and shared by all facades. The subscription stands after the counter it
    // raises, so it is destroyed first.
    engine::Subscription counting =
        AdsModify::OnRewardVideoRequested.Subscribe([this] { ++requested; });

    Calls initCalls;

    void SetUp() override {
        AdsModify::InitAds();
        // The calls made during setup are set aside, so each test sees just its own. A moved-from
        // vector has no promised content, hence the clear.
        initCalls = std::move(host.calls);
        host.calls.clear();
    }
    std::vector<std::string> SentProperties() const {
        std::vector<std::string> all;
        for (const PendingReport& r : sent.all) all.push_back(Properties(r));
        return all;
    }
};

// Four ads are built, each created and then loaded before the next: the banner, the image
// interstitial (create false), the video interstitial (create true) and the reward video. A second
// InitAds must ask the host for nothing.
TEST_F(HostAds, InitAdsBuildsEachAdOnceAndLoadsIt) {
    EXPECT_EQ(initCalls, (Calls{"AdsBuilder.buildBanner", "banner.create 1", "banner.loadAd",
                                "AdsBuilder.buildInterstitial", "interstitial1.create false",
                                "interstitial1.loadAd", "AdsBuilder.buildInterstitial",
                                "interstitial2.create true", "interstitial2.loadAd",
                                "AdsBuilder.buildRewardVideo", "reward.create", "reward.loadAd"}));
    AdsModify::InitAds();
    EXPECT_TRUE(host.calls.empty());

    // A host of its own shows whether the second facade ever builds something.
    test::FakeAdsHost fresh;
    AdsLibrary::AdsBuilder freshBuilder(&fresh);
    // The fixture's facade is the instance; a second one stays inert and builds nothing.
    AdsModify second(freshBuilder, reports);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "There should only be one object of this type!"));
    // The static call still goes to the first facade, which has its ads already, so neither host
    // hears of it.
    AdsModify::InitAds();
    EXPECT_TRUE(fresh.calls.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(HostAds, EveryShowAndClickSendsItsReportWithKeysInOrder) {
    host.loaded = {{"interstitial1", true}, {"reward", true}};
    // The banner has to report itself loaded first, or its show would go unreported and the count
    // below would be 6.
    host.Fire("banner", "onLoad");
    AdsModify::ShowBanner(160);
    host.Fire("banner", "onClicked");
    AdsModify::ShowInterstitial();
    host.Fire("interstitial1", "onClicked");
    int completed = 0;
    // The handler runs before the completion report: two banner reports, two for the interstitial
    // and the start of the video make five at this moment.
    AdsModify::ShowRewardVideo("retry", [&] {
        // The completion report follows the caller's handler.
        EXPECT_EQ(sent.all.size(), 5u);
        ++completed;
    });
    host.Fire("reward", "onReward");
    host.Fire("reward", "onClicked");

    EXPECT_EQ(completed, 1);
    // Seven reports: a show and a click for the banner and for the interstitial, and start,
    // completion and click for the video.
    EXPECT_EQ(sent.Events(), Calls(7, "sys.ad"));
    // Status 0 marks the start of a rewarded video and 1 its completion, both with the caller's id
    // "retry". A click on it carries the general id of the reward video instead.
    EXPECT_EQ(
        SentProperties(),
        (Calls{
            R"({"ad_id":"banner","ad_type":"1","ad_platform":"","action_type":"show"})",
            R"({"ad_id":"banner","ad_type":"1","ad_platform":"","action_type":"click"})",
            R"({"ad_id":"插屏","ad_type":"2","ad_platform":"","action_type":"show"})",
            R"({"ad_id":"插屏","ad_type":"2","ad_platform":"","action_type":"click"})",
            R"({"ad_id":"retry","ad_type":"0","ad_platform":"","status":0,"action_type":"show"})",
            R"({"ad_id":"retry","ad_type":"0","ad_platform":"","status":1,"action_type":"show"})",
            R"({"ad_id":"激励视频","ad_type":"0","ad_platform":"","action_type":"click"})",
        }));
    EXPECT_EQ(host.calls, (Calls{"banner.show", "interstitial1.isLoaded", "interstitial1.show",
                                 "reward.isLoaded", "reward.show"}));
}

TEST_F(HostAds, TheBannerReportsItsShowOnlyWhileReadyAndReloadsWhenClosed) {
    // The host is asked to show the banner even before it has loaded; what waits for readiness is
    // the report.
    AdsModify::ShowBanner(160);
    EXPECT_TRUE(sent.all.empty());
    host.Fire("banner", "onLoad");
    EXPECT_TRUE(ads.isBannerReady);
    // Closing hides the banner, clears the ready flag and loads a new one, so the next show goes
    // unreported until onLoad comes again.
    host.Fire("banner", "onClosed");
    EXPECT_FALSE(ads.isBannerReady);
    AdsModify::ShowBanner(160);
    AdsModify::HideBanner();
    EXPECT_TRUE(sent.all.empty());
    EXPECT_EQ(host.calls,
              (Calls{"banner.show", "banner.hide", "banner.loadAd", "banner.show", "banner.hide"}));
}

TEST_F(HostAds, ClosedOrFailedAdsLoadAgainAtOnce) {
    // Three ads with two events each give six loads, one per event and for the ad that failed or
    // closed. None of them sends a report.
    for (const char* ad : {"interstitial1", "interstitial2", "reward"})
        for (const char* method : {"onClosed", "onLoadFailed"}) host.Fire(ad, method);
    EXPECT_EQ(host.calls,
              (Calls{"interstitial1.loadAd", "interstitial1.loadAd", "interstitial2.loadAd",
                     "interstitial2.loadAd", "reward.loadAd", "reward.loadAd"}));
    EXPECT_TRUE(sent.all.empty());
}

TEST_F(HostAds, FullVideoOrInterstitialPrefersTheVideo) {
    struct Case {
        bool image, video;
        Calls calls;
        bool reported;
    };
    // The video is asked first, and the image is asked if the video isn't loaded. With neither
    // loaded, nothing is shown and both load again for the next time.
    const Case cases[] = {
        {true, true, {"interstitial2.isLoaded", "interstitial2.show"}, true},
        {true,
         false,
         {"interstitial2.isLoaded", "interstitial1.isLoaded", "interstitial1.show"},
         true},
        {false,
         false,
         {"interstitial2.isLoaded", "interstitial1.isLoaded", "interstitial2.loadAd",
          "interstitial1.loadAd"},
         false},
    };
    for (const Case& c : cases) {
        // The fixture lives through all the cases, so calls and reports are cleared to judge each
        // one alone.
        host.calls.clear();
        sent.all.clear();
        host.loaded = {{"interstitial1", c.image}, {"interstitial2", c.video}};
        AdsModify::ShowFullVideoOrInterstitial();
        EXPECT_EQ(host.calls, c.calls) << c.image << c.video;
        ASSERT_EQ(sent.all.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(Properties(sent.all[0]),
                      R"({"ad_id":"插屏","ad_type":"2","ad_platform":"","action_type":"show"})");
        }
    }
    // The pause button's interstitial is the image one; not loaded, it only loads.
    host.calls.clear();
    // The video is ready this time, yet the plain interstitial must not fall back to it.
    host.loaded = {{"interstitial2", true}};
    AdsModify::ShowInterstitial();
    EXPECT_EQ(host.calls, (Calls{"interstitial1.isLoaded", "interstitial1.loadAd"}));
}

TEST_F(HostAds, ARewardVideoNotReadyIsCountedReloadsAndNeverCallsBack) {
    bool called = false;
    AdsModify::ShowRewardVideo(
        "revive", [&] { called = true; }, [&] { called = true; });
    // This question also reaches the host, which explains the second isLoaded at the end of the
    // expected calls.
    EXPECT_FALSE(AdsModify::IsAdsReady());
    // The request counts even though no video could be shown.
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(host.calls, (Calls{"reward.isLoaded", "reward.loadAd", "reward.isLoaded"}));
    EXPECT_TRUE(sent.all.empty());
    // The handlers of a request that could not be shown are dropped. If they were kept, a later
    // reward would pay out for a video that was never started by it.
    host.Fire("reward", "onReward");
    host.Fire("reward", "onSkipped");
    EXPECT_FALSE(called);
}

TEST_F(HostAds, TheLatestRequestsHandlersWin) {
    host.loaded = {{"reward", true}};
    Calls ran;
    AdsModify::ShowRewardVideo(
        "get_item", [&] { ran.push_back("complete 1"); }, [&] { ran.push_back("skip 1"); });
    // The second request comes while the first still waits for its result, and replaces both of
    // its handlers.
    AdsModify::ShowRewardVideo(
        "daily_bomb", [&] { ran.push_back("complete 2"); }, [&] { ran.push_back("skip 2"); });
    host.Fire("reward", "onSkipped");
    // A skip doesn't use up the completion handler, so the reward after it still runs "complete
    // 2". Neither the skip nor the start adds a report.
    host.Fire("reward", "onStart");
    host.Fire("reward", "onReward");
    EXPECT_EQ(ran, (Calls{"skip 2", "complete 2"}));
    EXPECT_EQ(requested, 2);
    // Two shows, then one completion, for the latest id.
    ASSERT_EQ(sent.all.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(sent.all[2].body)["events"][0]["properties"]["ad_id"],
              "daily_bomb");
}

// With a null host there is nobody to show ads: the banner and the interstitials do nothing and
// report nothing. A rewarded video counts as ready at once, so that what it unlocks can still be
// reached.
TEST(DesktopAds, WithoutAHostEveryRewardedVideoCompletesAtOnceAndIsReported) {
    platform::OpenSslDigest digest;
    BrenicReportManager reports(digest, nullptr, "");
    test::ReportLog sent(reports);
    AdsLibrary::AdsBuilder builder(nullptr);
    AdsModify ads(builder, reports);
    AdsModify::InitAds();
    AdsModify::ShowBanner(160);
    AdsModify::ShowInterstitial();
    AdsModify::ShowFullVideoOrInterstitial();
    EXPECT_TRUE(sent.all.empty());

    EXPECT_TRUE(AdsModify::IsAdsReady());
    int completed = 0;
    AdsModify::ShowRewardVideo("totalLock", [&] { ++completed; });
    // The handler has already run when ShowRewardVideo returns; no later event is needed. Start
    // and completion are still reported separately, with status 0 and then 1, as on a real host.
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(sent.all.size(), 2u);
    EXPECT_EQ(
        Properties(sent.all[0]),
        R"({"ad_id":"totalLock","ad_type":"0","ad_platform":"","status":0,"action_type":"show"})");
    EXPECT_EQ(
        Properties(sent.all[1]),
        R"({"ad_id":"totalLock","ad_type":"0","ad_platform":"","status":1,"action_type":"show"})");
}

}  // namespace
