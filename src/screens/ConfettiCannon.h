#pragma once

namespace tilerise {

// The confetti burst above the top of the view. Headless it counts its shots.
class ConfettiCannon {
  public:
    static ConfettiCannon* Instance;

    ConfettiCannon();
    ~ConfettiCannon();
    ConfettiCannon(const ConfettiCannon&) = delete;
    ConfettiCannon& operator=(const ConfettiCannon&) = delete;

    static void Shoot();
    // Stopping a burst early is not supported; the call only reports that.
    static void ForceStop();

    int shots = 0;
};

}  // namespace tilerise
