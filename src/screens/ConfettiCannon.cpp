#include "screens/ConfettiCannon.h"

#include "engine/Log.h"
#include "presentation/HapticBridge.h"

namespace tilerise {

ConfettiCannon* ConfettiCannon::Instance = nullptr;

// The newest cannon takes over, so a rebuilt scene shoots from its own.
ConfettiCannon::ConfettiCannon() {
    Instance = this;
}

ConfettiCannon::~ConfettiCannon() {
    if (Instance == this) Instance = nullptr;
}

void ConfettiCannon::Shoot() {
    if (!Instance) return;
    ++Instance->shots;
    HapticBridge::Trigger(HapticMoment::ConfettiCannon);
}

void ConfettiCannon::ForceStop() {
    engine::Log::Error("Not implemented!");
}

}  // namespace tilerise
