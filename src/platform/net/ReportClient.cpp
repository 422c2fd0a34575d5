/*
 * Puts the report client together: the sender exists only when sending is enabled, the queue only
 * with a sender, and the manager in either case, with a null queue when sending is off.
 */
#include "platform/net/ReportClient.h"

namespace tilerise::platform {

namespace {

std::unique_ptr<CurlHttpSender> MakeSender(const ReportSettings& settings,
                                           CurlHttpSender::Options options) {
    if (!settings.SendingEnabled()) return nullptr;
    options.caFile = settings.caFile;
    return std::make_unique<CurlHttpSender>(std::move(options));
}

}  // namespace

// Members are built in the header's order, each from those before it, and destroyed in reverse, so
// the queue goes while its sender still lives.
ReportClient::ReportClient(const ReportSettings& settings, CurlHttpSender::Options timeouts,
                           BrenicReportManager::TimestampSource now)
    : sender_(MakeSender(settings, std::move(timeouts))),
      queue_(sender_ ? std::make_unique<ReportQueue>(*sender_) : nullptr),
      manager_(digest_, queue_.get(), settings.url, std::move(now)) {}

void ReportClient::Shutdown() {
    if (queue_) queue_->Shutdown();
}

}  // namespace tilerise::platform
