/*
 * Loads SDL2_mixer at run time and fills a table of its functions on the first Get; later calls
 * return the same table, or null again after a failure.
 */
#include "platform/sdl/MixerLibrary.h"

#include "platform/loader/SharedLibrary.h"

namespace tilerise::sdl {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // Opened once and kept: the mixer's thread plays until the process ends.
    static platform::SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    // A static's initialiser runs once, even when several threads call, so the names are bound a
    // single time. It must come after `library`, which the binds use.
    static const MixerLibrary functions = [] {
        MixerLibrary f;
        library.Bind("Mix_OpenAudio", f.OpenAudio);
        library.Bind("Mix_QuerySpec", f.QuerySpec);
        library.Bind("Mix_AllocateChannels", f.AllocateChannels);
        library.Bind("Mix_LoadWAV_RW", f.LoadWAV_RW);
        library.Bind("Mix_LoadMUS_RW", f.LoadMUS_RW);
        library.Bind("Mix_PlayChannelTimed", f.PlayChannelTimed);
        library.Bind("Mix_PlayMusic", f.PlayMusic);
        library.Bind("Mix_PauseMusic", f.PauseMusic);
        library.Bind("Mix_ResumeMusic", f.ResumeMusic);
        library.Bind("Mix_PausedMusic", f.PausedMusic);
        library.Bind("Mix_PlayingMusic", f.PlayingMusic);
        library.Bind("Mix_HaltChannel", f.HaltChannel);
        library.Bind("Mix_HaltMusic", f.HaltMusic);
        library.Bind("Mix_FreeChunk", f.FreeChunk);
        library.Bind("Mix_FreeMusic", f.FreeMusic);
        library.Bind("Mix_CloseAudio", f.CloseAudio);
        return f;
    }();
    // Checked on each call, so every caller gets the message, although the binding above is not
    // repeated. On success `error` is left as it was.
    if (!library.Ok()) {
        error = "SDL2_mixer cannot be loaded: " + library.Error();
        return nullptr;
    }
    return &functions;
}

}  // namespace tilerise::sdl
