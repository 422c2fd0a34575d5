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

    int shots = 0;
};

}  // namespace tilerise
