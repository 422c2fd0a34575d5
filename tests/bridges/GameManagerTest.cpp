// The application object with a host app: the reports' identity and start-up reports, the
// channel's start-up and callbacks, the back key, and the time played at each pause.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "FakeHost.h"
#include "bridges/Application/GameManager.h"
#include "engine/Log.h"
#include "platform/net/OpenSslDigest.h"

namespace {

using namespace tilerise;
using ChannelAdapter::RegisterIdCardState;
using test::Calls;

// The members are declared in the order they need each other, and the manager comes last. It is
// therefore destroyed first, while the reports, hosts and input it was given still exist.
struct HostApp : ::testing::Test {
    engine::LogCapture log;
    platform::OpenSslDigest digest;
    // The clock gives the same second at every call, so the reports do not depend on when the test
    // runs.
    BrenicReportManager reports{digest, nullptr, "", [] { return std::int64_t{1700000000}; }};
    test::ReportLog sent{reports};
    test::FakeAdsHost adsHost;
    AdsLibrary::AdsBuilder adsBuilder{&adsHost};
    AdsModify ads{adsBuilder, reports};
    test::FakeChannelHost channelHost;
    ChannelAdapter::ChannelCall channel{&channelHost};
    test::FixedDeviceId deviceId;
    engine::Input input;

    // The manager is returned, not stored: a test must assign it to the manager member before it
    // calls Frame.
    std::unique_ptr<GameManager> Make(bool isCallChannelSDK = true, bool withHost = true) {
        GameManager::Settings settings;
        settings.brenicAlias = "tilerise";
        settings.brenicKey = "the-key";
        settings.isCallChannelSDK = isCallChannelSDK;
        settings.withHost = withHost;
        settings.appVersion = "1.0.0";
        settings.reachability = [] { return NetworkReachability::ReachableViaLocalAreaNetwork; };
        return std::make_unique<GameManager>(
            GameManager::Services{reports, channel, adsBuilder, deviceId, input}, settings);
    }
    void Frame(float dt, bool escape = false) {
        // The new frame begins before the key goes down, so the press belongs to the frame that
        // Update then handles.
        input.BeginFrame();
        if (escape) input.PressKey(engine::Key::Escape);
        manager->Update(dt);
    }
    std::unique_ptr<GameManager> manager;
};

TEST_F(HostApp, StartUpReportsCarryTheHostsIdentityThenRegisterAndTheAds) {
    manager = Make();
    // Constructing the manager is enough for these two reports; Start has not been called yet.
    EXPECT_EQ(sent.Events(), (Calls{"sys.activate", "sys.startup"}));
    EXPECT_EQ(channelHost.calls, (Calls{"GetAdapter", "init", "login"}));
    // The host holds a pointer into the manager, so the callbacks fired by the other tests work
    // only while the manager lives.
    EXPECT_EQ(channelHost.listener, &manager->listener);
    const auto body = nlohmann::ordered_json::parse(sent.all[0].body);
    EXPECT_EQ(body["unique_id"], "umeng-device-1");
    // Both identity fields come from the one device id source.
    EXPECT_EQ(body["device_id"], "umeng-device-1");
    EXPECT_EQ(body["channel_id"], "OPPO");
    EXPECT_EQ(body["network_type"], "WIFI");
    EXPECT_EQ(body["app_ver"], "1.0.0");
    EXPECT_EQ(body["events"][0]["properties"], nlohmann::json::object());

    EXPECT_TRUE(adsHost.calls.empty()) << "the ads wait for the first start";
    manager->Start();
    // The second call must change nothing: the list below still holds a single sys.register.
    manager->Start();
    EXPECT_EQ(sent.Events(), (Calls{"sys.activate", "sys.startup", "sys.register"}));
    ASSERT_FALSE(adsHost.calls.empty());
    EXPECT_EQ(adsHost.calls[0], "AdsBuilder.initAds");
    EXPECT_EQ(adsHost.calls[1], "AdsBuilder.buildBanner");
    // The key goes into no log line.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("the-key"), std::string::npos);
}

TEST_F(HostApp, ALoginCreatesAndLogsInTheRoleARefusalGoesOn) {
    manager = Make();
    // The value 0 is a refused login, which leaves the call list as it was; 1 is a success and
    // adds createRole before roleLogin.
    channelHost.listener->OnHostCall("onLogin", 0);
    EXPECT_EQ(channelHost.calls, (Calls{"GetAdapter", "init", "login"}));
    channelHost.listener->OnHostCall("onLogin", 1);
    EXPECT_EQ(channelHost.calls, (Calls{"GetAdapter", "init", "login", "createRole", "roleLogin"}));
    EXPECT_FALSE(manager->QuitRequested());
}

TEST_F(HostApp, OnlyCannotPlayQuitsOfTheRegistrationStates) {
    // One manager runs through all the rows, so the row that quits comes last: a quit request that
    // stays set would fail any row after it that expects false. The 7 matches no known state and
    // must be logged without quitting.
    const std::pair<std::int32_t, bool> cases[] = {
        {static_cast<std::int32_t>(RegisterIdCardState::FailedCanPlay), false},
        {static_cast<std::int32_t>(RegisterIdCardState::Children), false},
        {static_cast<std::int32_t>(RegisterIdCardState::Adult), false},
        {7, false},
        {static_cast<std::int32_t>(RegisterIdCardState::CannotPlay), true},
    };
    manager = Make();
    for (const auto& [state, quits] : cases) {
        channelHost.listener->OnHostCall("onRegisterIdCardInfo", state);
        EXPECT_EQ(manager->QuitRequested(), quits) << state;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The channel reported an unknown registration state: 7"));
}

TEST_F(HostApp, TheBackKeyAsksTheChannelAndItsExitEndsTheAdsThenQuits) {
    manager = Make();
    // The key by itself only asks the channel. Quitting waits for the onExit callback, since the
    // player may still decline.
    Frame(0.1f, true);
    EXPECT_EQ(channelHost.calls.back(), "askQuit");
    EXPECT_FALSE(manager->QuitRequested());
    channelHost.listener->OnHostCall("onExit", 0);
    // Start was not called, so no ad was set up and exitAds is the whole list.
    EXPECT_EQ(adsHost.calls, (Calls{"AdsBuilder.exitAds"}));
    EXPECT_TRUE(manager->QuitRequested());
}

TEST_F(HostApp, WithoutTheChannelSdkNoChannelCallAndTheBackKeyDoesNothing) {
    manager = Make(false);
    Frame(0.1f, true);
    // Looking up the adapter is still allowed, but init, login or askQuit in the list would fail
    // here.
    for (const std::string& call : channelHost.calls)
        EXPECT_TRUE(call == "GetAdapter") << call << " was called";
    EXPECT_EQ(sent.Events(), (Calls{"sys.activate", "sys.startup"}));
}

TEST_F(HostApp, EachPauseReportsTheTimePlayedSinceTheLast) {
    manager = Make();
    // 0.5 and 0.25 are exact in binary, so their sum is exactly 0.75 and can be compared as text
    // below.
    Frame(0.5f);
    Frame(0.25f);
    manager->OnApplicationPause(true);
    // Resuming sends no report: two pauses and one resume give two sys.onlinetime events.
    manager->OnApplicationPause(false);
    manager->OnApplicationPause(true);
    ASSERT_EQ(sent.Events(),
              (Calls{"sys.activate", "sys.startup", "sys.onlinetime", "sys.onlinetime"}));
    const auto first = nlohmann::json::parse(sent.all[2].body)["events"][0]["properties"];
    const auto second = nlohmann::json::parse(sent.all[3].body)["events"][0]["properties"];
    EXPECT_EQ(first.dump(), R"({"online_time":0.75})");
    // No frame ran between the two pauses, so the count had restarted and stayed at zero. It is
    // written as 0.0 because the value remains a float.
    EXPECT_EQ(second.dump(), R"({"online_time":0.0})");
}

TEST_F(HostApp, ADevelopmentBuildOnlyRegistersWithoutIdentity) {
    // The channel SDK is switched on here, yet without a host not even the adapter lookup takes
    // place.
    manager = Make(true, false);
    EXPECT_TRUE(channelHost.calls.empty());
    manager->Start();
    EXPECT_EQ(sent.Events(), (Calls{"sys.register"}));
    // The identity is null, not an empty string, because nothing has set it.
    EXPECT_EQ(nlohmann::json::parse(sent.all[0].body)["unique_id"], nullptr);
}

}  // namespace
