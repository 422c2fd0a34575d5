#include "screens/ConfettiCannon.h"

#include "engine/Log.h"
#include "presentation/HapticBridge.h"

namespace tilerise {

ConfettiCannon* ConfettiCannon::Instance = nullptr;

ConfettiCannon::ConfettiCannon() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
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

}  // namespace tilerise
