// Reading synthesizer recipes from JSON files.
#include "engine/audio/RecipeLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace engine::audio {
namespace {

using nlohmann::json;

constexpr double kMaxClipSeconds = 120.0;
constexpr double kMaxFrequency = kSynthSampleRate / 2.0;
constexpr int kMaxRepeat = 64;

struct Range {
    double min;
    double max;
    bool minExclusive = false;
};

/// One value of the file with its place in it, for error messages.
class Node {
public:
    Node(const json& value, std::string path, const std::string& file)
        : value_(value), path_(std::move(path)), file_(file) {}

    [[noreturn]] void Fail(std::string_view problem) const {
        throw RecipeError(file_ + ": " + path_ + ": " + std::string(problem));
    }

    [[noreturn]] void FailAt(const char* key, std::string_view problem) const {
        Node(value_, Join(key), file_).Fail(problem);
    }

    const json& value() const { return value_; }
    bool Has(const char* key) const { return value_.contains(key); }
    Node Child(const char* key) const { return Node(value_.at(key), Join(key), file_); }
    Node Item(std::size_t i) const {
        return Node(value_.at(i), path_ + "[" + std::to_string(i) + "]", file_);
    }
    Node Entry(const std::string& key, const json& v) const {
        return Node(v, path_ + "[\"" + key + "\"]", file_);
    }

    /// Fails unless this is an object whose keys are all among `allowed`.
    void ExpectObject(std::initializer_list<const char*> allowed) const {
        if (!value_.is_object()) Fail("must be an object");
        for (const auto& [key, v] : value_.items())
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* a) { return key == a; }))
                Child(key.c_str()).Fail("unknown field");
    }

    double Number(const char* key, std::optional<double> fallback, Range range) const {
        if (!Has(key)) {
            if (!fallback) FailAt(key, "missing");
            return *fallback;
        }
        const Node field = Child(key);
        if (!field.value().is_number()) field.Fail("must be a number");
        const double v = field.value().get<double>();
        const bool belowMin = range.minExclusive ? v <= range.min : v < range.min;
        if (belowMin || v > range.max) {
            std::ostringstream problem;
            problem << "must be " << (range.minExclusive ? "above " : "at least ") << range.min
                    << " and at most " << range.max;
            field.Fail(problem.str());
        }
        return v;
    }

    int Integer(const char* key, int fallback, int min, int max) const {
        if (Has(key) && !Child(key).value().is_number_integer())
            Child(key).Fail("must be a whole number");
        return static_cast<int>(Number(key, fallback, {double(min), double(max)}));
    }

private:
    std::string Join(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    const json& value_;
    std::string path_;
    const std::string& file_;
};

Wave ParseWave(const Node& layer) {
    static const std::map<std::string, Wave> kWaves{{"sine", Wave::Sine},
                                                    {"square", Wave::Square},
                                                    {"saw", Wave::Saw},
                                                    {"triangle", Wave::Triangle},
                                                    {"noise", Wave::Noise}};
    if (!layer.Has("wave")) layer.FailAt("wave", "missing");
    const Node field = layer.Child("wave");
    if (field.value().is_string())
        if (auto found = kWaves.find(field.value().get<std::string>()); found != kWaves.end())
            return found->second;
    field.Fail("must be one of sine, square, saw, triangle, noise");
}

Envelope ParseEnvelope(const Node& layer) {
    Envelope env;
    if (!layer.Has("envelope")) return env;
    const Node node = layer.Child("envelope");
    node.ExpectObject({"attack", "decay", "sustain", "release"});
    env.attack = node.Number("attack", env.attack, {0, 10});
    env.decay = node.Number("decay", env.decay, {0, 10});
    env.sustain = node.Number("sustain", env.sustain, {0, 1});
    env.release = node.Number("release", env.release, {0, 10});
    return env;
}

constexpr Range kFrequency{0, kMaxFrequency, true};
constexpr Range kStart{0, kMaxClipSeconds};

std::vector<SynthNote> ParseTone(const Node& tone) {
    tone.ExpectObject({"start", "duration", "frequency", "sweepTo"});
    SynthNote note;
    note.start = tone.Number("start", 0.0, kStart);
    note.duration = tone.Number("duration", std::nullopt, {0, kMaxClipSeconds, true});
    note.frequency = tone.Number("frequency", std::nullopt, kFrequency);
    note.frequencyEnd = tone.Number("sweepTo", note.frequency, kFrequency);
    return {note};
}

/// The frequency of a note name such as "C5", "F#3" or "Bb2" (A4 = 440 Hz).
std::optional<double> NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Step {
    std::optional<double> frequency;  // none for a rest
    int hold = 1;
};

Step ParseStep(const Node& entry, Wave wave) {
    if (!entry.value().is_string()) entry.Fail("must be a text");
    std::string text = entry.value().get<std::string>();
    Step step;
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        const std::string hold = text.substr(colon + 1);
        const bool digits =
            !hold.empty() && hold.size() <= 2 &&
            std::all_of(hold.begin(), hold.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(hold) < 1) entry.Fail("a hold after ':' must be 1 to 99 steps");
        step.hold = std::stoi(hold);
        text.resize(colon);
    }
    if (text == "-") return step;
    if (wave == Wave::Noise) {
        if (text != "x") entry.Fail("a noise step is \"x\" (a hit) or \"-\" (a rest)");
        step.frequency = 1.0;
        return step;
    }
    step.frequency = NoteFrequency(text);
    if (!step.frequency || *step.frequency > kMaxFrequency)
        entry.Fail("\"" + text + "\" is not a note name such as C5, F#3 or Bb2, or \"-\"");
    return step;
}

std::vector<SynthNote> ParseSequence(const Node& seq, Wave wave) {
    seq.ExpectObject({"start", "step", "gate", "repeat", "notes"});
    const double start = seq.Number("start", 0.0, kStart);
    const double stepSeconds = seq.Number("step", std::nullopt, {0, 10, true});
    const double gate = seq.Number("gate", 0.9, {0, 1, true});
    const int repeat = seq.Integer("repeat", 1, 1, kMaxRepeat);
    if (!seq.Has("notes")) seq.FailAt("notes", "missing");
    const Node notes = seq.Child("notes");
    if (!notes.value().is_array() || notes.value().empty()) notes.Fail("must be a list of notes");

    std::vector<Step> steps;
    int totalSteps = 0;
    for (std::size_t i = 0; i < notes.value().size(); ++i) {
        steps.push_back(ParseStep(notes.Item(i), wave));
        totalSteps += steps.back().hold;
    }
    if (start + stepSeconds * totalSteps * repeat > kMaxClipSeconds)
        seq.Fail("plays longer than the longest clip (120 s)");

    std::vector<SynthNote> out;
    for (int r = 0; r < repeat; ++r) {
        int position = r * totalSteps;
        for (const Step& step : steps) {
            if (step.frequency)
                out.push_back({start + position * stepSeconds, step.hold * stepSeconds * gate,
                               *step.frequency, *step.frequency});
            position += step.hold;
        }
    }
    return out;
}

SynthLayer ParseLayer(const Node& node) {
    node.ExpectObject({"wave", "gain", "envelope", "lowpass", "highpass", "tone", "sequence"});
    SynthLayer layer;
    layer.wave = ParseWave(node);
    layer.gain = node.Number("gain", 1.0, {0, 1});
    layer.envelope = ParseEnvelope(node);
    layer.lowpass = node.Number("lowpass", 0.0, {0, kMaxFrequency});
    layer.highpass = node.Number("highpass", 0.0, {0, kMaxFrequency});
    if (node.Has("tone") == node.Has("sequence")) node.Fail("needs exactly one of tone, sequence");
    layer.notes = node.Has("tone") ? ParseTone(node.Child("tone"))
                                   : ParseSequence(node.Child("sequence"), layer.wave);
    return layer;
}

ClipRecipe ParseClip(const Node& node, const std::string& name) {
    node.ExpectObject({"gain", "length", "layers"});
    ClipRecipe recipe;
    recipe.name = name;
    recipe.gain = node.Number("gain", 1.0, {0, 1});
    recipe.length = node.Number("length", 0.0, {0, kMaxClipSeconds});
    if (!node.Has("layers")) node.FailAt("layers", "missing");
    const Node layers = node.Child("layers");
    if (!layers.value().is_array() || layers.value().empty())
        layers.Fail("must be a list of layers");
    for (std::size_t i = 0; i < layers.value().size(); ++i)
        recipe.layers.push_back(ParseLayer(layers.Item(i)));
    return recipe;
}

}  // namespace

std::vector<ClipRecipe> LoadRecipeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecipes(text.str(), file.string());
}

std::vector<ClipRecipe> ParseRecipes(std::string_view text, const std::string& fileName) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        throw RecipeError(fileName + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    const Node root(document, "", fileName);
    root.ExpectObject({"sounds"});
    if (!root.Has("sounds")) root.FailAt("sounds", "missing");
    const Node sounds = root.Child("sounds");
    if (!sounds.value().is_object()) sounds.Fail("must be an object of named recipes");
    std::vector<ClipRecipe> recipes;
    for (const auto& [name, value] : sounds.value().items())
        recipes.push_back(ParseClip(sounds.Entry(name, value), name));
    return recipes;
}

}  // namespace engine::audio
