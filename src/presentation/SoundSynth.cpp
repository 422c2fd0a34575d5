#include "presentation/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilerise {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Triangle(double phase) {
    double t = phase - std::floor(phase);
    return 4.0 * std::abs(t - 0.5) - 1.0;
}

// Attack, then exponential decay, then a short fade so the note ends on silence.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0.0 || t >= length) return 0.0;
    double a = t < attack ? t / attack : 1.0;
    double d = std::exp(-(t - std::min(t, attack)) / decay);
    double release = std::min(1.0, (length - t) / 0.02);
    return a * d * release;
}

struct Mix {
    int rate;
    std::vector<double> buffer;

    Mix(int sampleRate, double seconds)
        : rate(sampleRate), buffer(static_cast<size_t>(seconds * sampleRate), 0.0) {}

    // A bell-like voice: sine with a quiet octave and a quieter twelfth.
    void Bell(double start, double length, double hz, double gain, double decay) {
        AddVoice(start, length, gain, 0.004, decay, [hz](double t) {
            return std::sin(TwoPi * hz * t) + 0.25 * std::sin(TwoPi * 2 * hz * t) +
                   0.08 * std::sin(TwoPi * 3 * hz * t);
        });
    }

    // A mellow voice for the melody: a triangle with a slow attack.
    void Soft(double start, double length, double hz, double gain) {
        AddVoice(start, length, gain, 0.03, length * 0.8, [hz](double t) {
            return 0.7 * Triangle(hz * t) + 0.3 * std::sin(TwoPi * hz * t);
        });
    }

    template <class Wave>
    void AddVoice(double start, double length, double gain, double attack, double decay,
                  Wave wave) {
        auto first = static_cast<size_t>(std::max(0.0, start) * rate);
        auto count = static_cast<size_t>(length * rate);
        for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
            double t = double(i) / rate;
            buffer[first + i] += gain * Envelope(t, length, attack, decay) * wave(t);
        }
    }

    PcmClip Finish(double peak) const {
        double loudest = 1e-9;
        for (double v : buffer) loudest = std::max(loudest, std::abs(v));
        PcmClip clip;
        clip.sampleRate = rate;
        clip.samples.reserve(buffer.size());
        double scale = peak * 32767.0 / loudest;
        for (double v : buffer) {
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
        }
        return clip;
    }
};

}  // namespace

PcmClip SoundSynth::Tap(int sampleRate) {
    // A soft wooden tick: a short sine whose pitch drops a little.
    Mix mix(sampleRate, 0.07);
    mix.AddVoice(0.0, 0.07, 1.0, 0.002, 0.018, [](double t) {
        double hz = 900.0 - 2500.0 * t;
        return std::sin(TwoPi * hz * t);
    });
    return mix.Finish(0.5);
}

PcmClip SoundSynth::CellCombine(int sampleRate) {
    // Two notes a fifth apart, the second rising out of the first.
    Mix mix(sampleRate, 0.32);
    mix.Bell(0.0, 0.22, NoteHz(76), 1.0, 0.07);
    mix.Bell(0.045, 0.27, NoteHz(83), 0.8, 0.09);
    return mix.Finish(0.55);
}

PcmClip SoundSynth::MusicLoop(int sampleRate) {
    // Eight bars at 90 beats a minute over I-vi-IV-V in C, pentatonic melody; quiet under
    // the effects.
    constexpr double Beat = 60.0 / 90.0;
    constexpr int Bars = 8;
    Mix mix(sampleRate, Bars * 4 * Beat);
    const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    for (int bar = 0; bar < Bars; ++bar) {
        const int* chord = chords[bar % 4];
        double barStart = bar * 4 * Beat;
        mix.Soft(barStart, 4 * Beat - 0.05, NoteHz(chord[0] - 12), 0.35);
        for (int beat = 0; beat < 4; ++beat) {
            int note = chord[(beat == 3) ? 1 : beat % 3];
            mix.Bell(barStart + beat * Beat, Beat * 0.95, NoteHz(note + 12), 0.12, 0.25);
        }
    }
    // Melody in eighth notes; -1 rests. Two phrases, the second answering the first.
    const int melody[] = {
        72, -1, 76, 79, 81, -1, 79, -1, 76, -1, 72, 74, 76, -1, -1, -1, 77, -1, 76, 74, 72, -1,
        69, -1, 71, -1, 74, -1, 79, -1, -1, -1, 72, -1, 76, 79, 84, -1, 81, -1, 79, -1, 76, 74,
        76, -1, -1, -1, 77, -1, 81, 79, 76, -1, 74, -1, 72, -1, -1, -1, 67, -1, -1, -1,
    };
    constexpr double Eighth = Beat / 2;
    for (size_t i = 0; i < std::size(melody); ++i) {
        if (melody[i] < 0) continue;
        size_t held = 1;
        while (i + held < std::size(melody) && melody[i + held] < 0 && held < 4) ++held;
        mix.Soft(i * Eighth, held * Eighth - 0.02, NoteHz(melody[i]), 0.3);
    }
    return mix.Finish(0.3);
}

}  // namespace tilerise
