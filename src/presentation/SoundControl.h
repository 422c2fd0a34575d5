#pragma once

namespace tilerise {

enum class SoundClip { Tap, CellCombine };

// What plays a clip; the platform layer implements it with its audio device.
class SoundOutput {
  public:
    virtual ~SoundOutput() = default;
    virtual void Play(SoundClip clip) = 0;
};

// The game's sound effects. Headless it counts what it was asked to play; with the sounds
// switch off it plays nothing.
class SoundControl {
  public:
    static SoundControl* Instance;

    SoundControl();
    ~SoundControl();
    SoundControl(const SoundControl&) = delete;
    SoundControl& operator=(const SoundControl&) = delete;

    void SetOutput(SoundOutput* output) { output_ = output; }

    // A tile was pressed.
    void OnTileTap();
    // A move merged two tiles.
    void OnCellCombined();

    int tapCount = 0;
    int combineCount = 0;

  private:
    void PlaySFXClip(SoundClip clip);

    SoundOutput* output_ = nullptr;
};

}  // namespace tilerise
