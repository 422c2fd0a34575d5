#pragma once

#include <chrono>
#include <memory>

#include "bridges/Reports/BrenicReportManager.h"
#include "bridges/Reports/ReportSettings.h"
#include "platform/net/CurlHttpSender.h"
#include "platform/net/OpenSslDigest.h"

namespace tilerise::platform {

// The event-report client as the game runs it: the OpenSSL signature, and, when an endpoint
// is configured, libcurl on the sending worker. Without an endpoint the reports are built,
// signed and announced, and sent nowhere.
class ReportClient {
  public:
    explicit ReportClient(const ReportSettings& settings, CurlHttpSender::Options timeouts = {},
                          BrenicReportManager::TimestampSource now = {});

    BrenicReportManager& Manager() { return manager_; }
    // Null when sending is off.
    ReportQueue* Queue() { return queue_.get(); }
    // At quit: pending reports get the grace, then the rest is dropped.
    void Shutdown();

  private:
    OpenSslDigest digest_;
    std::unique_ptr<CurlHttpSender> sender_;
    std::unique_ptr<ReportQueue> queue_;
    BrenicReportManager manager_;
};

}  // namespace tilerise::platform
