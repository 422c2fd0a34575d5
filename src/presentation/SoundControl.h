#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace tilerise {

enum class SoundClip { Tap, CellCombine };

// What plays the clips and the background music; the platform layer implements it with its
// audio device.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    // One-shot playback; sounds overlap freely.
    virtual void Play(SoundClip clip) = 0;
    // The looping background music. Playing after a pause carries on where it stopped.
    virtual void PlayMusic() {}
    virtual void PauseMusic() {}
    virtual bool MusicPlaying() const { return false; }
};

// The game's music and sound effects. The sounds and music switches of the save record are
// read at each sound; merges that come in a burst sound one after another, 0.05 s apart.
// Headless it counts what it was asked to play.
class SoundControl {
  public:
    static SoundControl* Instance;
    // The gap between two merge sounds.
    static constexpr double CellCombineSpacing = 0.05;

    // Without a scheduler, spaced merge sounds play at once.
    SoundControl();
    explicit SoundControl(engine::RoutineScheduler& scheduler);
    ~SoundControl();
    SoundControl(const SoundControl&) = delete;
    SoundControl& operator=(const SoundControl&) = delete;

    void SetOutput(SoundOutput* output) { output_ = output; }
    // Gives a control made without a scheduler its merge-sound spacing.
    void SetScheduler(engine::RoutineScheduler& scheduler);

    // Shortly after the start screen shows: the music starts if its switch is on.
    void StartBgMusic();
    // The music switch was flipped (the popup page's event, routed by the game).
    void MusicSettingChanged(bool isOn);
    // A tile was pressed.
    void OnTileTap();
    // A button with a click sound was clicked.
    void OnButtonClick();
    // A move merged two tiles.
    void OnCellCombined();
    void PlaySFXClip(SoundClip clip);

    // Earliest game-clock time of the next merge sound.
    double cellCombineAvailableAt = 0.0;
    // Times the tap clip played (tile taps and button clicks), and the clicks among them.
    int tapCount = 0;
    int clickCount = 0;
    int combineCount = 0;

  private:
    engine::Routine PlaySFXAfterDelay(SoundClip clip, double delay);
    double Now() const;

    SoundOutput* output_ = nullptr;
    engine::RoutineScheduler* scheduler_ = nullptr;
    std::unique_ptr<engine::RoutineRunner> runner_;
};

}  // namespace tilerise
