// The synthesizer: renders a clip from a recipe of layered notes (tones with a frequency sweep
// or filtered noise, each shaped by an attack/decay/sustain/release envelope).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Envelope {
    double attack = 0.005;  ///< seconds from silence to full level
    double decay = 0.0;     ///< seconds from full level down to `sustain`
    double sustain = 1.0;   ///< level held until the note's duration ends, 0..1
    double release = 0.02;  ///< seconds from the held level to silence after the duration
};

struct SynthNote {
    double start = 0.0;           ///< seconds from the clip's start
    double duration = 0.1;        ///< seconds before the release begins
    double frequency = 440.0;     ///< Hz at the start (unused for noise)
    double frequencyEnd = 440.0;  ///< Hz at the end of the duration (a sweep when it differs)
};

struct SynthLayer {
    Wave wave = Wave::Sine;
    double gain = 1.0;  ///< 0..1
    Envelope envelope;
    double lowpass = 0.0;   ///< Hz; 0 leaves the layer unfiltered
    double highpass = 0.0;  ///< Hz; 0 leaves the layer unfiltered
    std::vector<SynthNote> notes;
};

struct ClipRecipe {
    std::string name;
    double gain = 1.0;  ///< 0..1, applied to the mix of the layers
    /// Seconds; 0 ends the clip with the last release. A set length makes a loop: tails that
    /// run past it are folded back onto the start so the loop joins without a click.
    double length = 0.0;
    std::vector<SynthLayer> layers;
};

constexpr int kSynthSampleRate = 22050;
/// Changes whenever Render makes other samples for the same recipe, so cached clips are dropped.
constexpr std::string_view kSynthVersion = "synth 1";

AudioClip Render(const ClipRecipe& recipe, int sampleRate = kSynthSampleRate);

}  // namespace engine::audio
