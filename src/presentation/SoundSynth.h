#pragma once

#include <cstdint>
#include <vector>

namespace tilerise {

// A mono 16-bit clip made in code.
struct PcmClip {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;

    double Length() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

// The game's clips and music loop, synthesised at start-up so no recording ships with the
// game. Soft sine and triangle voices with smooth envelopes keep them easy on the ear; the
// music's notes all end inside the loop, so it repeats without a click.
class SoundSynth {
  public:
    static PcmClip Tap(int sampleRate = 44100);
    static PcmClip CellCombine(int sampleRate = 44100);
    static PcmClip MusicLoop(int sampleRate = 44100);
};

}  // namespace tilerise
