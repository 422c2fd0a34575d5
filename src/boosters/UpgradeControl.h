#pragma once

namespace tilerise {

// The booster inventory. For now only what the board reads: whether the time-stop booster
// is running, which keeps the row timer off when a pause ends.
class UpgradeControl {
  public:
    static UpgradeControl* Instance;

    UpgradeControl();
    ~UpgradeControl();
    UpgradeControl(const UpgradeControl&) = delete;
    UpgradeControl& operator=(const UpgradeControl&) = delete;

    bool TimeFrozen() const { return timerFrozen; }
    bool timerFrozen = false;
};

}  // namespace tilerise
