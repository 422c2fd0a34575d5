#include "progress/LevelsControl.h"

#include "engine/Log.h"

namespace tilerise {

LevelsControl* LevelsControl::Instance = nullptr;

LevelsControl::LevelsControl() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

LevelsControl::~LevelsControl() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace tilerise
