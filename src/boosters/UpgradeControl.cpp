#include "boosters/UpgradeControl.h"

#include "engine/Log.h"

namespace tilerise {

UpgradeControl* UpgradeControl::Instance = nullptr;

UpgradeControl::UpgradeControl() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

UpgradeControl::~UpgradeControl() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace tilerise
