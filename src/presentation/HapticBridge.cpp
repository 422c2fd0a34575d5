#include "presentation/HapticBridge.h"

#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise {

HapticBridge* HapticBridge::Instance = nullptr;

HapticBridge::HapticBridge() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

HapticBridge::~HapticBridge() {
    if (Instance == this) Instance = nullptr;
}

void HapticBridge::Trigger(HapticMoment moment) {
    if (Instance && SaveManager::LoadedSave().HapticOn) Instance->Play(moment);
}

void HapticBridge::Play(HapticMoment moment) {
    ++counts_[static_cast<int>(moment)];
    if (output_) output_->Play(moment);
}

void HapticBridge::CombinedInCoors(engine::Vec2i, int) {
    Trigger(HapticMoment::CombinedInCoors);
}
void HapticBridge::GameTimerTick() {
    Trigger(HapticMoment::GameTimerTick);
}
void HapticBridge::Reached16() {
    Trigger(HapticMoment::Reached16);
}
void HapticBridge::CurrentHeighestChanged() {
    Trigger(HapticMoment::CurrentHeighestChanged);
}
void HapticBridge::CellSparkleEffect() {
    Trigger(HapticMoment::CellSparkleEffect);
}

}  // namespace tilerise
