#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/HostConfig.h"
#include "bridges/AdsLibrary/AdsBuilder.h"
#include "bridges/AdsModify.h"
#include "bridges/Application/ChannelActiveUI.h"
#include "bridges/Application/ChannelOtherCallButton.h"
#include "bridges/Application/Clause.h"
#include "bridges/Application/GameManager.h"
#include "bridges/ChannelAdapter/ChannelCall.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/WallClock.h"
#include "engine/ui/Node.h"
#include "platform/desktop/DesktopChannelHost.h"
#include "platform/desktop/DesktopDeviceId.h"
#include "platform/net/ReportClient.h"
#include "screens/ScreenParts.h"

namespace tilerise {

// How the game meets its host app (GameOptions::host).
struct HostOptions {
    // Where reports go and how they are signed (ReportSettings::Load). Without an alias the
    // game runs as a development build; without an endpoint nothing is sent.
    ReportSettings reports;
    platform::CurlHttpSender::Options timeouts;
    // The host app's ads, channel and device identifier (not owned; they outlive the game).
    // Null ones are the desktop's: no ads host (rewarded videos complete at once), no channel,
    // and a random identifier made once per install.
    AdsLibrary::AdsHost* ads = nullptr;
    ChannelAdapter::ChannelHost* channel = nullptr;
    DeviceIdSource* deviceId = nullptr;
    // Running inside the host app on a phone: the start-up reports and the channel's login run
    // whatever the settings say, and the reports name the channel's own name.
    bool insideHostApp = false;
    // The platform's reachability; null reads the device's network interfaces.
    std::function<NetworkReachability()> reachability;
    // Sees every report the game builds, the start-up reports included (the scenario runner
    // writes them out).
    std::function<void(const PendingReport&)> onReportQueued;
};

// The host's side of the game: the report client, the host's ads library under the ads facade,
// the channel, the application object, and the channel's buttons on the start screen.
class HostPlay {
  public:
    struct Services {
        const engine::WallClock& wallClock;
        engine::PreferenceStore& preferences;
        const engine::Input& input;
    };

    // Builds the report client and the ads facade, then the application object, which sends
    // the start-up reports and starts the channel. Reads data/host.json from the content
    // folder (none: the built-in values).
    HostPlay(const HostOptions& options, const std::filesystem::path& contentFolder,
             const Services& services);
    ~HostPlay();
    HostPlay(const HostPlay&) = delete;
    HostPlay& operator=(const HostPlay&) = delete;

    // Puts the channel's button and the terms and privacy button on the start screen.
    void BindScreens(engine::ui::Node& startScreenButtons);
    // After the board's first start: "sys.register" and the ads.
    void Start();
    // Each frame, after the input is in.
    void Update(float deltaTime);
    // `frames` frames of `deltaTime` with no input at once, as that many calls of Update.
    void CountFrames(float deltaTime, std::uint64_t frames);
    void OnApplicationPause(bool pause);
    bool QuitRequested() const { return manager_->QuitRequested(); }

    AdsModify& Ads() { return *ads_; }
    GameManager& Manager() { return *manager_; }
    BrenicReportManager& Reports() { return reports_->Manager(); }
    // Null while sending is off.
    ReportQueue* Queue() { return reports_->Queue(); }
    ChannelAdapter::ChannelCall& Channel() { return channel_; }
    const HostConfig& Config() const { return config_; }

  private:
    HostConfig config_;
    platform::DesktopChannelHost desktopChannel_;
    std::unique_ptr<platform::DesktopDeviceId> desktopDeviceId_;
    std::unique_ptr<platform::ReportClient> reports_;
    engine::Subscription reportWatch_;
    AdsLibrary::AdsBuilder adsBuilder_;
    ChannelAdapter::ChannelCall channel_;
    std::unique_ptr<AdsModify> ads_;
    std::unique_ptr<GameManager> manager_;
    ScreenParts parts_;
    std::unique_ptr<ChannelOtherCallButton> otherCallButton_;
    std::unique_ptr<Clause> clause_;
    std::unique_ptr<ChannelActiveUI> clauseChannels_;
};

}  // namespace tilerise
