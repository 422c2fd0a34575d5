#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bridges/AdsLibrary/AdsBuilder.h"
#include "bridges/AdsModify.h"
#include "bridges/Application/NetworkReachability.h"
#include "bridges/ChannelAdapter/AdapterCallbackListener.h"
#include "bridges/ChannelAdapter/ChannelCall.h"
#include "bridges/DeviceIdSource.h"
#include "bridges/Reports/BrenicReportManager.h"
#include "engine/Input.h"

namespace tilerise {

// The application object: made at start-up and alive for the whole run. It gives the event
// reports their identity and sends the start-up reports, starts the channel's login, creates
// the ads once the board has started, sends the back key to the channel's quit dialog and
// reports the time played at each pause. It asks the app to quit when the channel says the
// player may not play or confirms the quit dialog.
class GameManager {
  public:
    static inline GameManager* Instance = nullptr;

    struct Services {
        BrenicReportManager& reports;
        ChannelAdapter::ChannelCall& channel;
        AdsLibrary::AdsBuilder& adsBuilder;
        DeviceIdSource& deviceId;
        const engine::Input& input;
    };

    // Values set per build.
    struct Settings {
        // The app's alias and signing key for the reports; the key is never logged.
        std::string brenicAlias;
        std::string brenicKey;
        // Whether the channel adapter is used.
        bool isCallChannelSDK = true;
        // False in a development build without the host app: the reports get no identity, no
        // start-up reports go out and the channel is not started.
        bool withHost = true;
        // The channel the reports name; empty for the channel adapter's own name.
        std::string channelId;
        std::string appVersion;
        // The platform's reachability; none counts as not reachable.
        std::function<NetworkReachability()> reachability;
    };

    // The steps at creation: the reports' identity, "sys.activate" and "sys.startup", the
    // channel's start-up.
    GameManager(const Services& services, Settings settings);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // When first started, after the board: "sys.register", then the ads.
    void Start();
    // Each frame: the back key to the quit dialog, and the frame's time played.
    void Update(float deltaTime);
    // `frames` frames of `deltaTime` with no input, as that many calls of Update leave it.
    void CountFrames(float deltaTime, std::uint64_t frames);
    // The app's pause notice: a pause reports the time played since the last one.
    void OnApplicationPause(bool pause);

    // The channel said the player may not play, or the player confirmed the quit dialog.
    bool QuitRequested() const { return quitRequested_; }
    // The analytics service's device identifier, through the host bridge.
    std::string GetUmengId();

    std::string brenicAlias;
    std::string brenicKey;
    // Seconds played since start-up or the last pause.
    float onlineTime = 0.0f;
    bool isCallChannelSDK = true;
    // The channel's callbacks; made at the channel's start-up.
    ChannelAdapter::AdapterCallbackListener listener;

  private:
    void StartChannel();
    void OnRegisterIdCardInfo(ChannelAdapter::RegisterIdCardState state);

    Services services_;
    Settings settings_;
    bool inert_ = false;
    bool started_ = false;
    bool quitRequested_ = false;
};

}  // namespace tilerise
