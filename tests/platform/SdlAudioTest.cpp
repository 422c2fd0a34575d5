/*
 * Checks that audio falls silent without a usable driver, and that music can be paused and
 * resumed. SDL picks its driver from an environment variable, so each test sets it before building
 * its SdlAudio.
 */
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

namespace tilerise::sdl {
namespace {

TEST(SdlAudio, WithoutADeviceItWarnsOnceAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Capturing starts before the audio is built, so a warning from its constructor is counted.
    engine::LogCapture log;
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.Ok());
        audio.Play(SoundClip::Tap);
        audio.PlayMusic();
        EXPECT_FALSE(audio.MusicPlaying());
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.level == engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    // The variable belongs to the whole process and would otherwise stay set for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlAudio, MusicPausesAndCarriesOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudio audio;
    ASSERT_TRUE(audio.Ok());
    for (int i = 0; i < 40; ++i) audio.Play(SoundClip::CellCombine);  // more than the channels
    audio.PlayMusic();
    EXPECT_TRUE(audio.MusicPlaying());
    audio.PauseMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    audio.PlayMusic();
    EXPECT_TRUE(audio.MusicPlaying());
}

}  // namespace
}  // namespace tilerise::sdl
