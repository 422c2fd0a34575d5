/*
 * Synthesises the game's sounds at start-up, wraps them as WAV images in memory and plays them
 * through SDL_mixer. The constructor opens the device and loads everything; if the device cannot
 * be opened, open_ stays false and the playing methods do nothing. Effects are decoded chunks,
 * while the music keeps reading from a buffer the object holds.
 */
#include "platform/sdl/SdlAudio.h"

#include <string>

#include "engine/Log.h"
#include "presentation/SoundSynth.h"

namespace tilerise::sdl {

namespace {

// Lowest byte first, as WAV needs on any machine: 0x1234 in two bytes becomes 0x34, 0x12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A RIFF WAV image of the clip, which SDL_mixer converts to the device's format on load.
std::vector<std::uint8_t> WavImage(const PcmClip& clip) {
    auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes.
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

// The chunk holds its own decoded samples, so the local image may go once loading returns; the
// final 1 closes the stream.
Mix_Chunk* LoadChunk(const PcmClip& clip) {
    std::vector<std::uint8_t> wav = WavImage(clip);
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem_ || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio device (") + SDL_GetError() +
                             "); the game plays on without sound");
        return;
    }
    open_ = true;
    int rate = 44100;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at another rate than asked for, so the clips are made at the rate it
    // reports.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(16);
    chunks_[static_cast<int>(SoundClip::Tap)] = LoadChunk(SoundSynth::Tap(rate));
    chunks_[static_cast<int>(SoundClip::CellCombine)] = LoadChunk(SoundSynth::CellCombine(rate));
    // Kept as a member because the music reads from this memory for as long as it is loaded.
    musicWav_ = WavImage(SoundSynth::MusicLoop(rate));
    music_ =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size())), 1);
    if (!chunks_[0] || !chunks_[1] || !music_) {
        engine::Log::Warning(std::string("Could not load the synthesised sounds: ") +
                             Mix_GetError());
    }
}

// Playback stops and the sounds are freed before the mixer closes. The subsystem is tracked apart
// from open_, as it may have started without a device opening.
SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (Mix_Chunk* chunk : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Play(SoundClip clip) {
    Mix_Chunk* chunk = open_ ? chunks_[static_cast<int>(clip)] : nullptr;
    if (!chunk) return;
    if (Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // Every channel is busy: sounds overlap freely, so make room rather than drop one.
    int channels = Mix_AllocateChannels(-1);
    // Channels double from 16 to 32 to 64; with all 64 busy the sound is dropped.
    if (channels < 64) {
        Mix_AllocateChannels(channels * 2);
        Mix_PlayChannel(-1, chunk, 0);
    }
}

void SdlAudio::PlayMusic() {
    if (!open_ || !music_) return;
    if (musicStarted_ && Mix_PausedMusic()) {
        Mix_ResumeMusic();
    } else if (!Mix_PlayingMusic()) {
        // Loops without end. A failed start leaves the flag false, and the next call tries again.
        musicStarted_ = Mix_PlayMusic(music_, -1) == 0;
    }
}

void SdlAudio::PauseMusic() {
    if (open_ && Mix_PlayingMusic()) Mix_PauseMusic();
}

bool SdlAudio::MusicPlaying() const {
    // SDL_mixer counts paused music as playing, so both questions are needed.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace tilerise::sdl
