// The synthesizer.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine::audio {
namespace {

// Renders a recipe to a mono clip: the notes of a layer are summed in a buffer of their own,
// filtered together, then added to the mix at the layer's gain. A given length folds the mix onto
// itself, so that tails ring into the start of a loop. Each note starts its own noise from the
// same state, so rendering is repeatable, which the clip cache depends on.
double EnvelopeLevel(const Envelope& env, double duration, double t) {
    const auto held = [&](double at) {
        // A zero attack or decay fails its test, so neither is ever a divisor.
        if (at < env.attack) return at / env.attack;
        const double sinceAttack = at - env.attack;
        if (sinceAttack < env.decay) return 1.0 - (1.0 - env.sustain) * sinceAttack / env.decay;
        return env.sustain;
    };
    if (t < duration) return held(t);
    if (env.release <= 0.0) return 0.0;
    // The release fades from the level reached at the note's end, even in mid-attack: with an
    // attack of 0.1 s and a duration of 0.05 s it starts at 0.5.
    return held(duration) * std::max(0.0, 1.0 - (t - duration) / env.release);
}

/// Deterministic noise, so that a recipe always renders the same clip.
class Noise {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 53 bits fit a double exactly and are scaled to -1 up to, but not including, 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    // Must not be zero: shifts and XOR would then give zero forever.
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

double Oscillator(Wave wave, double phase, Noise& noise) {
    // Phase counts cycles, and only the fraction shapes the wave: 2.75 becomes 0.75, where the
    // triangle gives 3 - 3 = 0.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * p);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
        case Wave::Triangle:
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Noise:
            return noise.Next();
    }
    return 0.0;
}

/// Frequency at fraction `f` of the duration: an exponential sweep, which sounds even.
double SweepFrequency(const SynthNote& note, double f) {
    // From 880 to 440 Hz, the halfway point is 880 * 0.5^0.5, about 622 Hz. The limit of 1 holds
    // the end frequency through the release.
    return note.frequency * std::pow(note.frequencyEnd / note.frequency, std::min(f, 1.0));
}

void RenderNote(const SynthLayer& layer, const SynthNote& note, int rate,
                std::vector<double>& out) {
    Noise noise;
    const auto first = static_cast<std::size_t>(note.start * rate);
    const auto count = static_cast<std::size_t>((note.duration + layer.envelope.release) * rate);
    // Only ever grows the buffer, as an earlier note may reach further than this one.
    if (out.size() < first + count) out.resize(first + count, 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        out[first + i] +=
            Oscillator(layer.wave, phase, noise) * EnvelopeLevel(layer.envelope, note.duration, t);
        // Phase is summed sample by sample, so a changing frequency bends the wave without jumps.
        if (layer.wave != Wave::Noise) phase += SweepFrequency(note, t / note.duration) / rate;
    }
}

double OnePoleFactor(double cutoff, int rate) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
}

void Filter(const SynthLayer& layer, int rate, std::vector<double>& samples) {
    if (layer.lowpass > 0.0) {
        const double a = OnePoleFactor(layer.lowpass, rate);
        double y = 0.0;
        // Each output moves the fraction a of the way from the last output to the input, which
        // smooths fast changes.
        for (double& s : samples) s = y += a * (s - y);
    }
    if (layer.highpass > 0.0) {
        const double a = OnePoleFactor(layer.highpass, rate);
        double low = 0.0;
        for (double& s : samples) {
            // Tracks the slow part of the signal; subtracting it leaves the high frequencies.
            low += a * (s - low);
            s -= low;
        }
    }
}

}  // namespace

AudioClip Render(const ClipRecipe& recipe, int sampleRate) {
    std::vector<double> mix;
    for (const SynthLayer& layer : recipe.layers) {
        std::vector<double> samples;
        for (const SynthNote& note : layer.notes) RenderNote(layer, note, sampleRate, samples);
        Filter(layer, sampleRate, samples);
        if (mix.size() < samples.size()) mix.resize(samples.size(), 0.0);
        for (std::size_t i = 0; i < samples.size(); ++i) mix[i] += samples[i] * layer.gain;
    }
    if (recipe.length > 0.0) {
        // At least one sample, so the remainder below never divides by zero.
        const auto loopSamples =
            std::max<std::size_t>(1, static_cast<std::size_t>(recipe.length * sampleRate));
        // With 100 loop samples, sample 230 is added to sample 30. Writes stay below loopSamples,
        // so the samples still to be read are unchanged.
        for (std::size_t i = loopSamples; i < mix.size(); ++i) mix[i % loopSamples] += mix[i];
        // Cuts off the folded tail, or pads a shorter mix with silence.
        mix.resize(loopSamples, 0.0);
    }
    AudioClip clip{recipe.name, sampleRate, {}};
    clip.samples.reserve(mix.size());
    for (double s : mix)
        clip.samples.push_back(static_cast<float>(std::clamp(s * recipe.gain, -1.0, 1.0)));
    return clip;
}

}  // namespace engine::audio
