#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tilerise::sdl {

// The SDL2_mixer functions the game's sound uses, from the library opened the first time a
// sound device is wanted. SDL2_mixer links a dozen decoders and their own libraries, which a
// screenshot run or a test without sound never needs to load.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    decltype(&Mix_PausedMusic) PausedMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;

    // The library, opened on the first call; null when it cannot be had, with `error` saying
    // why.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace tilerise::sdl
