#include "presentation/SoundControl.h"

#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise {

SoundControl* SoundControl::Instance = nullptr;

SoundControl::SoundControl() {
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

SoundControl::~SoundControl() {
    if (Instance == this) Instance = nullptr;
}

void SoundControl::OnTileTap() {
    if (!SaveManager::LoadedSave().SoundsOn) return;
    ++tapCount;
    PlaySFXClip(SoundClip::Tap);
}

void SoundControl::OnCellCombined() {
    if (!SaveManager::LoadedSave().SoundsOn) return;
    ++combineCount;
    PlaySFXClip(SoundClip::CellCombine);
}

void SoundControl::PlaySFXClip(SoundClip clip) {
    if (output_) output_->Play(clip);
}

}  // namespace tilerise
