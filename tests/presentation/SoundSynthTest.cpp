#include "presentation/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace tilerise {
namespace {

TEST(SoundSynth, ClipsAreShortQuietAndEndOnSilence) {
    struct Case {
        const char* name;
        PcmClip clip;
        double minLength, maxLength;
    };
    const Case cases[] = {
        {"tap", SoundSynth::Tap(), 0.03, 0.15},
        {"merge", SoundSynth::CellCombine(), 0.1, 0.5},
        {"music", SoundSynth::MusicLoop(), 10.0, 40.0},
    };
    for (const Case& c : cases) {
        EXPECT_GE(c.clip.Length(), c.minLength) << c.name;
        EXPECT_LE(c.clip.Length(), c.maxLength) << c.name;
        int peak = 0;
        for (auto s : c.clip.samples) peak = std::max(peak, std::abs(int(s)));
        // Loud enough to hear, well below full scale so clips can overlap without clipping.
        EXPECT_GT(peak, 3000) << c.name;
        EXPECT_LT(peak, 20000) << c.name;
        // Starting and ending at silence is what keeps them (and the loop) free of clicks.
        EXPECT_LT(std::abs(int(c.clip.samples.front())), 200) << c.name;
        EXPECT_LT(std::abs(int(c.clip.samples.back())), 200) << c.name;
    }
}

}  // namespace
}  // namespace tilerise
