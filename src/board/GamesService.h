#pragma once

#include <functional>
#include <string>

namespace tilerise {

// The platform games service (sign-in and achievement progress). Desktop has none; the
// Android bridge implements it.
class GamesService {
  public:
    virtual ~GamesService() = default;
    virtual bool LocalUserAuthenticated() const = 0;
    // Reports progress (0 to 100) for an achievement; `done` receives whether it succeeded.
    virtual void ReportProgress(const std::string& id, double progress,
                                std::function<void(bool)> done) = 0;
};

}  // namespace tilerise
