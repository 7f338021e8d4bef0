// Reading synthesizer recipes from JSON files.
#include "engine/audio/RecipeLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/data/DataFileReader.h"

namespace engine::audio {
namespace {

using engine::data::DataFileReader;
using engine::data::Range;

// Turns the JSON text of a sound file into recipes, checking fields as they are read. ParseSounds
// goes through the names, ParseClip through a clip's layers, and ParseLayer reduces either a tone
// or a sequence to one flat list of notes timed in seconds. Problems are reported through the
// reader of the node at fault; ParseStep has no reader, so it hands its problem text back to
// ParseSequence.
constexpr double kMaxClipSeconds = 120.0;
// Half the sample rate is the highest frequency that sampled sound can carry.
constexpr double kMaxFrequency = kSynthSampleRate / 2.0;
constexpr int kMaxRepeat = 64;

constexpr std::array<std::string_view, 5> kWaveNames = {"sine", "square", "saw", "triangle",
                                                        "noise"};
// Must keep the order of kWaveNames, since ParseLayer uses the index of the chosen name to pick
// from this list.
constexpr std::array<Wave, 5> kWaves = {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle,
                                        Wave::Noise};

// A missing envelope, or a missing field in one, keeps the default from Envelope.
Envelope ParseEnvelope(const DataFileReader& layer) {
    Envelope env;
    if (!layer.Has("envelope")) return env;
    const DataFileReader node = layer.Child("envelope");
    env.attack = node.Within("attack", {0, 10}, env.attack);
    env.decay = node.Within("decay", {0, 10}, env.decay);
    env.sustain = node.Within("sustain", {0, 1}, env.sustain);
    env.release = node.Within("release", {0, 10}, env.release);
    return env;
}

constexpr Range kFrequency{0, kMaxFrequency, true};
constexpr Range kStart{0, kMaxClipSeconds};

std::vector<SynthNote> ParseTone(const DataFileReader& tone) {
    SynthNote note;
    note.start = tone.Within("start", kStart, 0.0);
    note.duration = tone.Within("duration", {0, kMaxClipSeconds, true});
    note.frequency = tone.Within("frequency", kFrequency);
    // Without "sweepTo" the end equals the start, so the sweep ratio is 1 and the pitch stays
    // constant.
    note.frequencyEnd = tone.Within("sweepTo", kFrequency, note.frequency);
    return {note};
}

/// The frequency of a note name such as "C5", "F#3" or "Bb2" (A4 = 440 Hz).
std::optional<double> NoteFrequency(std::string_view name) {
    // Counted from C because octave numbers change at C, not at A: A4 lies 9 semitones above C4.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    // Steps past the accidental, if there is one, so that i stands on the octave digit. "Bb2"
    // starts from 11 for B and becomes 10.
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one digit may remain; "C#" ends too early and "C55" too late. The length is tested
    // first, which keeps name[i] within the text.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    // "C5" gives 12 * 6 + 0 = 72, three semitones above A4 at 69, so 440 * 2^(3/12) is about
    // 523.25 Hz.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Step {
    std::optional<double> frequency;  // none for a rest
    // Length in steps; a rest can be held as well.
    int hold = 1;
};

/// One entry of "notes"; the problem, if any, goes into `problem`.
std::optional<Step> ParseStep(std::string text, Wave wave, std::string& problem) {
    Step step;
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        const std::string hold = text.substr(colon + 1);
        // At most two digits are let through, so std::stoi below can neither throw nor overflow.
        // "C5:12" leaves "C5" as the text with a hold of 12, while "C5:0" is refused.
        const bool digits =
            !hold.empty() && hold.size() <= 2 &&
            std::all_of(hold.begin(), hold.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(hold) < 1) {
            problem = "a hold after ':' must be 1 to 99 steps";
            return std::nullopt;
        }
        step.hold = std::stoi(hold);
        text.resize(colon);
    }
    // Tested before the wave, so a rest is written the same way for noise and for pitched layers.
    if (text == "-") return step;
    if (wave == Wave::Noise) {
        if (text == "x") {
            // Noise has no pitch; the value only marks the step as sounding, as a step without a
            // frequency is a rest.
            step.frequency = 1.0;
            return step;
        }
        problem = "a noise step is \"x\" (a hit) or \"-\" (a rest)";
        return std::nullopt;
    }
    step.frequency = NoteFrequency(text);
    if (!step.frequency || *step.frequency > kMaxFrequency) {
        problem = "\"" + text + "\" is not a note name such as C5, F#3 or Bb2, or \"-\"";
        return std::nullopt;
    }
    return step;
}

std::vector<SynthNote> ParseSequence(const DataFileReader& seq, Wave wave) {
    const double start = seq.Within("start", kStart, 0.0);
    const double stepSeconds = seq.Within("step", {0, 10, true});
    const double gate = seq.Within("gate", {0, 1, true}, 0.9);
    const int repeat = seq.IntWithin("repeat", 1, kMaxRepeat, 1);
    const std::vector<std::string> notes = seq.Texts("notes");
    if (notes.empty()) seq.Fail("notes", "expected a list of notes");

    std::vector<Step> steps;
    int totalSteps = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::string problem;
        const std::optional<Step> step = ParseStep(notes[i], wave, problem);
        // FailItem must not return, since the step is dereferenced right after it.
        if (!step) seq.FailItem("notes", i, problem);
        steps.push_back(*step);
        totalSteps += step->hold;
    }
    // Checked before any note is made. With start 0, a step of 0.25 s and the notes "x", "-",
    // "x:2" repeated twice, the length is 0.25 * 4 * 2 = 2 s.
    if (start + stepSeconds * totalSteps * repeat > kMaxClipSeconds)
        seq.Fail("", "plays longer than the longest clip (120 s)");

    std::vector<SynthNote> out;
    for (int r = 0; r < repeat; ++r) {
        // Positions are whole steps and become seconds only by multiplying, so long sequences
        // gather no rounding drift. With 4 steps of 0.25 s and a gate of 0.5, "x:2" at step 2
        // starts at 0.5 s and sounds 0.25 s; in the second pass it is at step 6, 1.5 s.
        int position = r * totalSteps;
        for (const Step& step : steps) {
            if (step.frequency)
                out.push_back({start + position * stepSeconds, step.hold * stepSeconds * gate,
                               *step.frequency, *step.frequency});
            // Advances for rests too; that is what makes the silence.
            position += step.hold;
        }
    }
    return out;
}

SynthLayer ParseLayer(const DataFileReader& node) {
    SynthLayer layer;
    // Read before the notes, because ParseSequence accepts different step texts for noise.
    layer.wave = kWaves[node.Choice("wave", kWaveNames)];
    layer.gain = node.Within("gain", {0, 1}, 1.0);
    layer.envelope = ParseEnvelope(node);
    layer.lowpass = node.Within("lowpass", {0, kMaxFrequency}, 0.0);
    layer.highpass = node.Within("highpass", {0, kMaxFrequency}, 0.0);
    // The two are equal when both are present or both are missing.
    if (node.Has("tone") == node.Has("sequence"))
        node.Fail("", "needs exactly one of tone, sequence");
    layer.notes = node.Has("tone") ? ParseTone(node.Child("tone"))
                                   : ParseSequence(node.Child("sequence"), layer.wave);
    return layer;
}

ClipRecipe ParseClip(const DataFileReader& node, const std::string& name) {
    ClipRecipe recipe;
    recipe.name = name;
    recipe.gain = node.Within("gain", {0, 1}, 1.0);
    // 0 keeps the natural length; Render folds the mix only for a length above 0.
    recipe.length = node.Within("length", {0, kMaxClipSeconds}, 0.0);
    for (const DataFileReader& layer : node.Objects("layers"))
        recipe.layers.push_back(ParseLayer(layer));
    return recipe;
}

std::vector<ClipRecipe> ParseSounds(const DataFileReader& root) {
    const DataFileReader sounds = root.Child("sounds");
    std::vector<ClipRecipe> recipes;
    for (const std::string& name : sounds.Names())
        recipes.push_back(ParseClip(sounds.Child(name), name));
    return recipes;
}

}  // namespace

std::vector<ClipRecipe> LoadRecipeFile(const std::filesystem::path& file) {
    return engine::data::ReadDataFile(file, ParseSounds);
}

std::vector<ClipRecipe> ParseRecipes(std::string_view text, const std::string& fileName) {
    return engine::data::ReadDataText(text, fileName, ParseSounds);
}

}  // namespace engine::audio
