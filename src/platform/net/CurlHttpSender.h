#pragma once

#include <chrono>
#include <string>

#include "bridges/Reports/HttpSender.h"

namespace tilerise::platform {

// Posts over HTTPS with libcurl. The peer's certificate and host name are always verified,
// against the system's CA bundle or the one given; only https is spoken and redirects are
// not followed, so a report goes to the configured endpoint or nowhere.
class CurlHttpSender : public HttpSender {
  public:
    struct Options {
        // A CA bundle trusted instead of the system's; empty for the system's.
        std::string caFile;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{10000};
    };

    explicit CurlHttpSender(Options options);
    HttpOutcome Post(const HttpPost& post, std::stop_token stop) override;

  private:
    Options options_;
};

}  // namespace tilerise::platform
