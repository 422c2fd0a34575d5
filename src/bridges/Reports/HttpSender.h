#pragma once

#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace tilerise {

struct HttpPost {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpOutcome {
    // The HTTP status; 0 when no answer came.
    long status = 0;
    // Why no answer came; empty when one did.
    std::string error;
};

// Posts one request and waits for its answer, within the sender's own timeouts. Runs on the
// report worker, never on the game's thread; a stop request ends the wait at once.
class HttpSender {
  public:
    virtual ~HttpSender() = default;
    virtual HttpOutcome Post(const HttpPost& post, std::stop_token stop) = 0;
};

}  // namespace tilerise
