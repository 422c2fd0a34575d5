#include "app/HostPlay.h"

#include <chrono>

#include "engine/Log.h"
#include "platform/net/InterfaceReachability.h"

#ifndef TILERISE_APP_VERSION
#define TILERISE_APP_VERSION "0"
#endif

namespace tilerise {

namespace {
// The OPPO and VIVO looks of the channel's button.
constexpr engine::Color OppoLook = engine::Color::FromRgb8(38, 160, 90);
constexpr engine::Color VivoLook = engine::Color::FromRgb8(40, 96, 220);
}  // namespace

HostPlay::HostPlay(const HostOptions& options, const std::filesystem::path& contentFolder,
                   const Services& services)
    : adsBuilder_(options.ads), channel_(options.channel ? options.channel : &desktopChannel_) {
    // Without a folder the built-in values stay: the channel adapter is on and no terms address is
    // set. A bad file is only logged, and building goes on with the fields that were valid.
    if (!contentFolder.empty()) {
        std::string error;
        config_ = HostConfig::Load(contentFolder / "host.json", error);
        if (!error.empty()) engine::Log::Error(error);
    }
    DeviceIdSource* deviceId = options.deviceId;
    if (!deviceId) {
        // Held in a member because the application object built below is handed a reference to it.
        desktopDeviceId_ = std::make_unique<platform::DesktopDeviceId>(services.preferences);
        deviceId = desktopDeviceId_.get();
    }
    // A report's time is the game's wall clock: the device's in a player's game, the run's
    // own in tests and tools, so a scripted run writes the same reports every time.
    const engine::WallClock& wallClock = services.wallClock;
    reports_ =
        std::make_unique<platform::ReportClient>(options.reports, options.timeouts, [&wallClock] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       wallClock.UtcNow().time_since_epoch())
                .count();
        });
    // Subscribed before the application object exists, since building that object already sends
    // the start-up reports and a later watcher would miss them.
    if (options.onReportQueued)
        reportWatch_ = reports_->Manager().OnReportQueued.Subscribe(options.onReportQueued);
    ads_ = std::make_unique<AdsModify>(adsBuilder_, reports_->Manager());

    GameManager::Settings settings;
    settings.brenicAlias = options.reports.alias;
    settings.brenicKey = options.reports.key;
    // Outside a host app, an empty alias gives withHost false, while a set alias gives true with
    // the channel "desktop". Inside one it is true even with an empty alias, and channelId is left
    // alone.
    settings.isCallChannelSDK = config_.isCallChannelSDK;
    // A desktop build with an alias reports as a build with a host would, as channel "desktop".
    settings.withHost = options.insideHostApp || !options.reports.alias.empty();
    if (!options.insideHostApp) settings.channelId = "desktop";
    settings.appVersion = TILERISE_APP_VERSION;
    settings.reachability = options.reachability ? options.reachability
                                                 : [] { return platform::InterfaceReachability(); };
    manager_ =
        std::make_unique<GameManager>(GameManager::Services{reports_->Manager(), channel_,
                                                            adsBuilder_, *deviceId, services.input},
                                      std::move(settings));
}

// Users go before what they use: the buttons, the application object and the ads facade, then the
// reports. The log is flushed after Shutdown, so lines written during the grace are still put out.
HostPlay::~HostPlay() {
    clauseChannels_.reset();
    clause_.reset();
    otherCallButton_.reset();
    manager_.reset();
    ads_.reset();
    reportWatch_.Reset();
    // Pending reports get the quit's grace, then the rest is dropped.
    reports_->Shutdown();
    reports_->Manager().FlushLog();
    reports_.reset();
}

void HostPlay::BindScreens(engine::ui::Node& startScreenButtons) {
    auto& other = parts_.Button(startScreenButtons, "ChannelOtherCallButton", {40, 1760, 360, 110},
                                "", {}, ScreenStyle::Button, 40.0f);
    auto& oppo = parts_.Panel(other, "ChannelOtherCallButton.oppoBtnShowObj", {0, 0, 360, 110},
                              OppoLook, 48.0f);
    auto& vivo = parts_.Panel(other, "ChannelOtherCallButton.vivoBtnShowObj", {0, 0, 360, 110},
                              VivoLook, 48.0f);
    // Added after both looks, which fill the same 360 by 110 area, so the caption lies above them.
    parts_.Caption(other, "ChannelOtherCallButton.Label", {0, 0, 360, 110}, "MORE GAMES", 40.0f,
                   ScreenStyle::ButtonText);
    otherCallButton_ = std::make_unique<ChannelOtherCallButton>(channel_, other, oppo, vivo);
    otherCallButton_->OnEnable();

    // Without an address clause_ and clauseChannels_ stay null, so anything added below this line
    // is skipped too.
    if (config_.clauseAndPrivacy.empty()) return;
    auto& terms = parts_.Button(startScreenButtons, "Clause.ClauseAndPrivacy", {290, 60, 500, 90},
                                "TERMS AND PRIVACY", {}, ScreenStyle::SecondaryButton, 36.0f);
    clause_ = std::make_unique<Clause>(terms, config_.clauseAndPrivacy);
    clauseChannels_ = std::make_unique<ChannelActiveUI>(channel_, terms, config_.hideChannelList);
    clauseChannels_->OnEnable();
}

void HostPlay::Start() {
    manager_->Start();
}

void HostPlay::Update(float deltaTime) {
    manager_->Update(deltaTime);
    // What the sending worker had to say, written on the game's thread.
    reports_->Manager().FlushLog();
}

void HostPlay::CountFrames(float deltaTime, std::uint64_t frames) {
    manager_->CountFrames(deltaTime, frames);
    reports_->Manager().FlushLog();
}

void HostPlay::OnApplicationPause(bool pause) {
    manager_->OnApplicationPause(pause);
}

}  // namespace tilerise
