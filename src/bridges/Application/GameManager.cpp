/*
 * Ties the reports, the channel and the ads to the app's life cycle. Construction sets the
 * reports' identity and starts the channel, whose callbacks later raise the quit flag or continue
 * the login. Start, Update and OnApplicationPause then drive the rest, sharing the played-time
 * counter. An instance made while another is registered ignores these three calls.
 */
#include "bridges/Application/GameManager.h"

#include <utility>

#include "engine/Log.h"

namespace tilerise {

using ChannelAdapter::RegisterIdCardState;

// The alias and key are moved out before `settings` itself, so read them from the members, not
// from `settings_`.
GameManager::GameManager(const Services& services, Settings settings)
    : brenicAlias(std::move(settings.brenicAlias)),
      brenicKey(std::move(settings.brenicKey)),
      isCallChannelSDK(settings.isCallChannelSDK),
      services_(services),
      settings_(std::move(settings)) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        inert_ = true;
        return;
    }
    Instance = this;
    if (!settings_.withHost) return;

    const NetworkReachability reachability =
        settings_.reachability ? settings_.reachability() : NetworkReachability::NotReachable;
    const std::string channelId =
        settings_.channelId.empty() ? services_.channel.Channel() : settings_.channelId;
    const std::string id = GetUmengId();
    // Must precede the first report, or its identity values would be written as null. One id
    // serves as both unique and device id.
    services_.reports.Init(brenicAlias, brenicKey, channelId, id, id, NetworkType(reachability),
                           settings_.appVersion);
    services_.reports.StartReport(EventData::SYS_ACTIVATE);
    services_.reports.StartReport(EventData::SYS_STARTUP);
    if (isCallChannelSDK) StartChannel();
}

GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

// The callbacks are set before Init hands the listener over, because a host call without a
// matching callback runs nothing.
void GameManager::StartChannel() {
    listener.OnRegisterIdCardInfo = [this](RegisterIdCardState state) {
        OnRegisterIdCardInfo(state);
    };
    listener.OnExit = [this] {
        services_.adsBuilder.ExitAds();
        quitRequested_ = true;
    };
    listener.OnLogin = [this](bool isOk) {
        // A failed login only skips the role calls; it does not quit the game.
        if (!isOk) return;
        services_.channel.CreateRole();
        services_.channel.RoleLogin();
    };
    services_.channel.Init(listener);
    services_.channel.Login();
}

void GameManager::OnRegisterIdCardInfo(RegisterIdCardState state) {
    switch (state) {
        case RegisterIdCardState::CannotPlay:
            quitRequested_ = true;
            break;
        case RegisterIdCardState::FailedCanPlay:
        case RegisterIdCardState::Children:
        case RegisterIdCardState::Adult:
            break;
        default:
            engine::Log::Error("The channel reported an unknown registration state: " +
                               std::to_string(static_cast<int>(state)));
            break;
    }
}

void GameManager::Start() {
    if (inert_ || started_) return;
    started_ = true;
    services_.reports.StartReport(EventData::SYS_REGISTER);
    services_.adsBuilder.InitAds();
    AdsModify::InitAds();
}

void GameManager::Update(float deltaTime) {
    if (inert_) return;
    if (isCallChannelSDK && services_.input.Current().KeyDown(engine::Key::Escape))
        services_.channel.AskQuit();
    onlineTime += deltaTime;
}

void GameManager::CountFrames(float deltaTime, std::uint64_t frames) {
    if (inert_) return;
    // Adds step by step to round as Update does: ten additions of 0.1f give about 1.0000001, while
    // 10 * 0.1f gives 1.
    for (std::uint64_t i = 0; i < frames; ++i) onlineTime += deltaTime;
}

void GameManager::OnApplicationPause(bool pause) {
    if (inert_ || !pause) return;
    services_.reports.StartReport(EventData::SYS_ONLINE_TIME, {{"online_time", onlineTime}});
    // Pausing after 30 seconds and again after 20 more reports 30, then 20.
    onlineTime = 0.0f;
}

std::string GameManager::GetUmengId() {
    return services_.deviceId.DeviceId();
}

}  // namespace tilerise
