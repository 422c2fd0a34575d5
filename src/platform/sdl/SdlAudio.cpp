/*
 * Synthesises the game's sounds at start-up, wraps them as in-memory WAV images and plays them
 * through SDL_mixer. The constructor stops early when the mixer library or the device can't be
 * had, leaving `open_` false; the other methods test it before they touch `mix_`, so the game runs
 * silent. Effects share a pool of channels that grows on demand, while the music loops on its own
 * and can be paused and resumed.
 */
#include "platform/sdl/SdlAudio.h"

#include <string>

#include "engine/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "presentation/SoundSynth.h"

namespace tilerise::sdl {

namespace {

// Lowest byte first, as RIFF wants: 44100 (0xAC44) in 4 bytes gives 44 AC 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF WAV image of the clip, which SDL_mixer converts to the device's format on load.
std::vector<std::uint8_t> WavImage(const PcmClip& clip) {
    auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples make 200
    // data bytes, so 236 here in an image of 244.
    PutLe(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(clip.sampleRate), 4);
    PutLe(out, static_cast<std::uint32_t>(clip.sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : clip.samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

Mix_Chunk* LoadChunk(const MixerLibrary& mix, const PcmClip& clip) {
    // This buffer may die on return because the mixer decodes a chunk whole while loading it.
    std::vector<std::uint8_t> wav = WavImage(clip);
    return mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

SdlAudio::SdlAudio() {
    std::string error;
    mix_ = MixerLibrary::Get(error);
    if (!mix_) {
        engine::Log::Warning(error + "; the game plays on without sound");
        return;
    }
    // Kept apart from `open_` so that the destructor quits the subsystem even if opening the
    // device fails.
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_ || mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio device (") + SDL_GetError() +
                             "); the game plays on without sound");
        return;
    }
    open_ = true;
    int rate = 44100;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate than asked, so the clips are synthesised at the rate
    // reported here.
    mix_->QuerySpec(&rate, &format, &channels);
    mix_->AllocateChannels(16);
    chunks_[static_cast<int>(SoundClip::Tap)] = LoadChunk(*mix_, SoundSynth::Tap(rate));
    chunks_[static_cast<int>(SoundClip::CellCombine)] =
        LoadChunk(*mix_, SoundSynth::CellCombine(rate));
    // A member, as music is read from this memory while it plays; it must outlive `music_`.
    musicWav_ = WavImage(SoundSynth::MusicLoop(rate));
    music_ = mix_->LoadMUS_RW(
        SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size())), 1);
    if (!chunks_[0] || !chunks_[1] || !music_) {
        engine::Log::Warning(std::string("Could not load the synthesised sounds: ") +
                             SDL_GetError());
    }
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops before anything is freed, and everything is freed before the mixer
        // closes.
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        if (music_) mix_->FreeMusic(music_);
        for (Mix_Chunk* chunk : chunks_) {
            if (chunk) mix_->FreeChunk(chunk);
        }
        mix_->CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(SoundClip clip) {
    Mix_Chunk* chunk = open_ ? chunks_[static_cast<int>(clip)] : nullptr;
    if (!chunk) return;
    if (mix_->PlayChannelTimed(-1, chunk, 0, -1) >= 0) return;
    // Every channel is busy: sounds overlap freely, so make room rather than drop one.
    int channels = mix_->AllocateChannels(-1);
    // Doubles 16 to 32 to 64; with 64 busy the sound is dropped.
    if (channels < 64) {
        mix_->AllocateChannels(channels * 2);
        mix_->PlayChannelTimed(-1, chunk, 0, -1);
    }
}

void SdlAudio::PlayMusic() {
    if (!open_ || !music_) return;
    // Paused music still counts as playing, so it is resumed here where it stopped; music already
    // sounding is left alone.
    if (musicStarted_ && mix_->PausedMusic()) {
        mix_->ResumeMusic();
    } else if (!mix_->PlayingMusic()) {
        musicStarted_ = mix_->PlayMusic(music_, -1) == 0;
    }
}

void SdlAudio::PauseMusic() {
    if (open_ && mix_->PlayingMusic()) mix_->PauseMusic();
}

bool SdlAudio::MusicPlaying() const {
    return open_ && mix_->PlayingMusic() && !mix_->PausedMusic();
}

}  // namespace tilerise::sdl
