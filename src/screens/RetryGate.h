#pragma once

#include <functional>

namespace tilerise {

// The pause and game-over retry buttons share one counter: within an app run every third
// press needs a watched rewarded video ("retry") before the game restarts.
class RetryGate {
  public:
    RetryGate() = delete;
    static void Press(const std::function<void()>& retry);
};

}  // namespace tilerise
