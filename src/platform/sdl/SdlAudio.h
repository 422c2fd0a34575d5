#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <vector>

#include "presentation/SoundControl.h"

namespace tilerise::sdl {

struct MixerLibrary;

// The game's sounds on SDL2_mixer: the clips and the music loop are synthesised when the
// device opens. Without an audio device, or without the library, it logs one warning and stays
// silent.
class SdlAudio : public SoundOutput {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ok() const { return open_; }

    void Play(SoundClip clip) override;
    void PlayMusic() override;
    void PauseMusic() override;
    bool MusicPlaying() const override;

  private:
    const MixerLibrary* mix_ = nullptr;
    bool subsystem_ = false;
    bool open_ = false;
    std::array<Mix_Chunk*, 2> chunks_{};
    // SDL_mixer streams the music from this buffer while it plays.
    std::vector<std::uint8_t> musicWav_;
    Mix_Music* music_ = nullptr;
    bool musicStarted_ = false;
};

}  // namespace tilerise::sdl
