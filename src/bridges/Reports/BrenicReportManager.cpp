/*
 * Turns events into signed HTTP posts. StartReport fills a body from the identity that Init
 * stored, and ReportEvent takes a finished body; both go through Report, which signs it, queues it
 * when there is an endpoint and raises OnReportQueued. SendRequest takes a body with its
 * authorization already made and queues it directly, without raising the event.
 */
#include "bridges/Reports/BrenicReportManager.h"

#include <chrono>
#include <utility>

#include "engine/Log.h"

namespace tilerise {

BrenicReportManager::BrenicReportManager(const ChannelAdapter::DigestEncoding& digest,
                                         ReportQueue* queue, std::string baseUrl,
                                         TimestampSource now)
    : digest_(digest), encryption_(digest), queue_(queue), now_(std::move(now)) {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        inert_ = true;
        return;
    }
    Instance = this;
    // An empty eventUrl_ marks the lack of an endpoint. A filled one implies that queue_ is not
    // null, which Report and SendRequest rely on when they dereference it.
    if (queue_ && !baseUrl.empty()) eventUrl_ = baseUrl + std::string(EventPath);
}

BrenicReportManager::~BrenicReportManager() {
    if (Instance == this) Instance = nullptr;
}

void BrenicReportManager::Init(std::string alias, std::string key, std::string channelId,
                               std::string uniqueId, std::string deviceId, std::string networkType,
                               std::string appVer) {
    alias_ = std::move(alias);
    key_ = std::move(key);
    channelId_ = std::move(channelId);
    uniqueId_ = std::move(uniqueId);
    deviceId_ = std::move(deviceId);
    networkType_ = std::move(networkType);
    appVer_ = std::move(appVer);
}

std::int64_t BrenicReportManager::GetTimestamp() const {
    if (now_) return now_();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

PendingReport BrenicReportManager::StartReport(std::string_view eventKey,
                                               const EventProperties& properties) {
    EventData data;
    data.unique_id = uniqueId_;
    data.channel_id = channelId_;
    data.device_id = deviceId_;
    data.network_type = networkType_;
    data.app_ver = appVer_;
    data.events.push_back({std::string(eventKey), GetTimestamp(), properties});
    // Before Init the alias and the key enter the signature as empty strings.
    return Report(eventKey, alias_.value_or(""), key_.value_or(""), data.ToJson());
}

PendingReport BrenicReportManager::ReportEvent(std::string_view alias, std::string_view key,
                                               std::string_view json) {
    return Report({}, alias, key, json);
}

PendingReport BrenicReportManager::Report(std::string_view eventKey, std::string_view alias,
                                          std::string_view key, std::string_view json) {
    // Each early exit returns this unfilled, so an empty authorization with queued false tells the
    // caller that nothing was signed.
    PendingReport report;
    if (inert_) return report;
    FlushLog();
    if (json.empty()) {
        engine::Log::Error("json is null!");
        return report;
    }
    engine::Log::Info("上传数据：" + std::string(json));

    // The MD5 covers alias_timestamp_json_key, and the header is the Base64 of
    // alias_timestamp_signature. With alias "a", time 100, body "{}" and key "k", the digest is
    // taken of "a_100_{}_k" and the header encodes "a_100_" followed by the 32 digits. The clock
    // is read anew here, so this time can be later than the event's own timestamp.
    std::string prefix = std::string(alias) + "_" + std::to_string(GetTimestamp()) + "_";
    std::string signed_text = prefix;
    signed_text.append(json).append("_").append(key);
    const std::string signature = encryption_.GetMD5String(signed_text);
    if (signature.empty()) {
        engine::Log::Error("Event report not signed: no MD5 digest is available");
        return report;
    }
    report.event = eventKey;
    // The body must stay byte for byte what was signed, or the signature no longer matches it.
    report.body = json;
    report.authorization = digest_.Base64(prefix + signature);
    if (!eventUrl_.empty()) {
        queue_->Enqueue(Post(report.body, report.authorization));
        report.queued = true;
    }
    // Raised after the queueing step, so listeners see the final value of queued, and also when
    // there is no endpoint.
    OnReportQueued.Raise(report);
    return report;
}

HttpPost BrenicReportManager::Post(std::string_view json, std::string_view authorization) const {
    HttpPost post;
    post.url = eventUrl_;
    post.headers = {{"Content-Type", "application/json"},
                    {"connection", "close"},
                    {"Authorization", std::string(authorization)}};
    post.body = json;
    return post;
}

void BrenicReportManager::SendRequest(std::string_view json, std::string_view authorization) {
    if (inert_ || eventUrl_.empty()) return;
    queue_->Enqueue(Post(json, authorization), true);
}

void BrenicReportManager::FlushLog() {
    if (queue_ && !inert_) queue_->FlushLog();
}

}  // namespace tilerise
