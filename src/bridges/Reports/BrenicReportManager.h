#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridges/ChannelAdapter/DigestEncoding.h"
#include "bridges/ChannelAdapter/Encryption.h"
#include "bridges/Reports/EventData.h"
#include "bridges/Reports/ReportQueue.h"
#include "engine/Event.h"

namespace tilerise {

// One report as it left the game: the event key, the body exactly as sent, and the
// Authorization header.
struct PendingReport {
    std::string event;
    std::string body;
    std::string authorization;
    // Whether it went to the sending queue (false without an endpoint, or when refused).
    bool queued = false;
};

// The event-report client: builds the signed body of each event and hands it to the sending
// queue, fire and forget. Without a queue (no endpoint configured) the reports are still
// built, logged and announced, and sent nowhere.
class BrenicReportManager {
  public:
    static constexpr std::string_view EventPath = "/api/v1/event";

    using TimestampSource = std::function<std::int64_t()>;

    // `queue` may be null; `baseUrl` is the endpoint's base address (EventPath is added).
    // `now` replaces the system clock in tests.
    BrenicReportManager(const ChannelAdapter::DigestEncoding& digest, ReportQueue* queue,
                        std::string baseUrl, TimestampSource now = {});
    ~BrenicReportManager();
    BrenicReportManager(const BrenicReportManager&) = delete;
    BrenicReportManager& operator=(const BrenicReportManager&) = delete;

    static inline BrenicReportManager* Instance = nullptr;

    void Init(std::string alias, std::string key, std::string channelId, std::string uniqueId,
              std::string deviceId, std::string networkType, std::string appVer);

    // Builds the body of one event with the stored identity, signs it with the stored alias
    // and key, and queues it.
    PendingReport StartReport(std::string_view eventKey, const EventProperties& properties = {});
    // Signs and queues an already built body.
    PendingReport ReportEvent(std::string_view alias, std::string_view key, std::string_view json);
    // Whole seconds since 1970-01-01 00:00 UTC.
    std::int64_t GetTimestamp() const;
    // A second way to post a signed body: the answer's status is logged once it came.
    void SendRequest(std::string_view json, std::string_view authorization);
    // Writes what the sending worker had to log; call it from the game's thread.
    void FlushLog();

    // Raised for every report built and signed, before it is sent.
    engine::Event<const PendingReport&> OnReportQueued;

  private:
    PendingReport Report(std::string_view eventKey, std::string_view alias, std::string_view key,
                         std::string_view json);
    HttpPost Post(std::string_view json, std::string_view authorization) const;

    const ChannelAdapter::DigestEncoding& digest_;
    ChannelAdapter::Encryption encryption_;
    ReportQueue* queue_;
    std::string eventUrl_;
    TimestampSource now_;
    bool inert_ = false;

    // Null until Init.
    std::optional<std::string> alias_;
    std::optional<std::string> key_;
    std::optional<std::string> channelId_;
    std::optional<std::string> uniqueId_;
    std::optional<std::string> deviceId_;
    std::optional<std::string> networkType_;
    std::optional<std::string> appVer_;
};

}  // namespace tilerise
