/*
 * Decides whether and when a sound is due and passes it to the attached SoundOutput. The effect
 * calls check the save record's sound switch, count, then play, while merge sounds also reserve a
 * time slot and wait for it in a routine. Without an output the counters still move.
 */
#include "presentation/SoundControl.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "state/SaveManager.h"

namespace tilerise {

SoundControl* SoundControl::Instance = nullptr;

SoundControl::SoundControl() {
    // A second object leaves Instance with the first one but can still be used directly.
    if (Instance) {
        engine::Log::Error("There should only be one object of this type!");
        return;
    }
    Instance = this;
}

SoundControl::SoundControl(engine::RoutineScheduler& scheduler) : SoundControl() {
    SetScheduler(scheduler);
}

void SoundControl::SetScheduler(engine::RoutineScheduler& scheduler) {
    scheduler_ = &scheduler;
    runner_ = std::make_unique<engine::RoutineRunner>(scheduler);
}

SoundControl::~SoundControl() {
    // Destroying a second object must not clear the first one's registration.
    if (Instance == this) Instance = nullptr;
}

double SoundControl::Now() const {
    return scheduler_ ? scheduler_->GetClock().Time() : 0.0;
}

void SoundControl::StartBgMusic() {
    if (!SaveManager::LoadedSave().MusicOn) return;
    if (output_) output_->PlayMusic();
}

void SoundControl::MusicSettingChanged(bool isOn) {
    if (!output_) return;
    if (isOn) {
        if (!output_->MusicPlaying()) output_->PlayMusic();
    } else if (output_->MusicPlaying()) {
        output_->PauseMusic();
    }
}

void SoundControl::OnTileTap() {
    if (!SaveManager::LoadedSave().SoundsOn) return;
    ++tapCount;
    PlaySFXClip(SoundClip::Tap);
}

void SoundControl::OnButtonClick() {
    if (!SaveManager::LoadedSave().SoundsOn) return;
    ++tapCount;
    ++clickCount;
    PlaySFXClip(SoundClip::Tap);
}

void SoundControl::OnCellCombined() {
    if (!SaveManager::LoadedSave().SoundsOn) return;
    ++combineCount;
    if (!runner_) {
        PlaySFXClip(SoundClip::CellCombine);
        return;
    }
    double now = Now();
    double delay = 0.0;
    // For three merges at time 10.00, the first plays at once and moves the next slot to 10.05,
    // the second waits 0.05 and the third 0.10.
    if (cellCombineAvailableAt <= now) {
        cellCombineAvailableAt = now + CellCombineSpacing;
    } else {
        delay = cellCombineAvailableAt - now;
        cellCombineAvailableAt += CellCombineSpacing;
    }
    runner_->Start(PlaySFXAfterDelay(SoundClip::CellCombine, delay));
}

engine::Routine SoundControl::PlaySFXAfterDelay(SoundClip clip, double delay) {
    if (delay > 0.0) co_await engine::Wait(delay);
    PlaySFXClip(clip);
}

void SoundControl::PlaySFXClip(SoundClip clip) {
    if (output_) output_->Play(clip);
}

}  // namespace tilerise
