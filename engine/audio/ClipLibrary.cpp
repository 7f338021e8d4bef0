// The clips the game plays, by name; synthesis on first use through the clip cache.
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/audio/RecipeLoader.h"
#include "engine/audio/SoundDecoder.h"
#include "engine/core/Log.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/JsonErrorPlace.h"
#include "engine/storage/DataFolder.h"

using engine::data::DataFileError;

namespace engine::audio {
namespace {

// Keeps recipes waiting in one map until Find renders them and moves the result to the map of
// ready clips; recorded sounds are decoded and go there at once. A third map remembers which file
// gave each name, so that a second file cannot take it. Rendered samples go through a cache whose
// key hashes the recipe's sound fields, so an edited recipe is looked up under a new key.
std::uint64_t RecipeKey(const ClipRecipe& recipe, int sampleRate) {
    AssetHash key;
    // The number of layers, and of notes below, goes in ahead of the items, so the same values
    // grouped differently feed the hash differently.
    key.Add(sampleRate).Add(recipe.gain).Add(recipe.length).Add(recipe.layers.size());
    for (const SynthLayer& layer : recipe.layers) {
        const Envelope& e = layer.envelope;
        key.Add(layer.wave)
            .Add(layer.gain)
            .Add(e.attack)
            .Add(e.decay)
            .Add(e.sustain)
            .Add(e.release);
        key.Add(layer.lowpass).Add(layer.highpass).Add(layer.notes.size());
        for (const SynthNote& n : layer.notes)
            key.Add(n.start).Add(n.duration).Add(n.frequency).Add(n.frequencyEnd);
    }
    return key.value();
}

/// The recipe's clip; the samples come from the clip cache when an earlier run made them.
AudioClip Synthesise(const ClipRecipe& recipe) {
    const AssetCache::Blob& bytes = ClipLibrary::Cache().FindOrMake(
        RecipeKey(recipe, kSynthSampleRate),
        [&] {
            const std::vector<float> samples = Render(recipe).samples;
            const auto* first = reinterpret_cast<const std::byte*>(samples.data());
            return AssetCache::Blob(first, first + samples.size() * sizeof(float));
        },
        [](const AssetCache::Blob& blob) { return blob.size() % sizeof(float) == 0; });
    // The blob holds bare samples, so name and rate are filled in here. The name is not part of
    // the key: two recipes that differ only in name share one blob.
    AudioClip clip{recipe.name, kSynthSampleRate, std::vector<float>(bytes.size() / sizeof(float))};
    std::memcpy(clip.samples.data(), bytes.data(), bytes.size());
    return clip;
}

// The comparison is case-sensitive: "hit.wav" is taken, "hit.WAV" is passed over.
bool IsClipFile(const std::filesystem::path& file) {
    const auto extension = file.extension();
    return extension == ".json" || extension == ".wav" || extension == ".ogg";
}

}  // namespace

// Built on the first call and shared by every library in the process. RecipeKey covers only the
// recipe, so the synthesiser's version is passed here separately.
AssetCache& ClipLibrary::Cache() {
    static AssetCache cache(AssetCache::FileInFolder("clips.cache"),
                            AssetHash().Text(kSynthVersion).value());
    return cache;
}

bool ClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && IsClipFile(entry.path())) files.push_back(entry.path());
    // A folder that cannot be opened gives an iterator already at its end, so the loop above does
    // nothing and the error shows here.
    if (error) {
        Log::Error(folder.string() + ": the sound folder cannot be read (" + error.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting fixes which of two files defining the same name is
    // loaded first and keeps it.
    std::sort(files.begin(), files.end());
    bool allLoaded = true;
    for (const auto& file : files) {
        if (file.extension() != ".json") {
            // The call stands left of && so that it still runs after an earlier file has failed.
            allLoaded = LoadSoundFile(file) && allLoaded;
            continue;
        }
        try {
            LoadFile(file);
        } catch (const DataFileError& e) {
            Log::Error(e.what());
            allLoaded = false;
        }
    }
    return allLoaded;
}

void ClipLibrary::LoadFile(const std::filesystem::path& file) {
    const std::vector<ClipRecipe> recipes = LoadRecipeFile(file);
    // All names are checked before any recipe is stored, so a refused file changes nothing.
    // Reading the same file twice is refused too, since its names are already recorded.
    for (const ClipRecipe& recipe : recipes)
        if (auto other = sourceFile_.find(recipe.name); other != sourceFile_.end())
            throw DataFileError(file.string() + ": /sounds" +
                                engine::data::JsonPathStep(recipe.name) + ": already defined in " +
                                other->second);
    for (const ClipRecipe& recipe : recipes) {
        // Find looks at ready clips first, so one put there by Add would hide the new recipe.
        clips_.erase(recipe.name);
        recipes_[recipe.name] = recipe;
        sourceFile_[recipe.name] = file.string();
    }
}

bool ClipLibrary::LoadSoundFile(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    auto refuse = [&](const std::string& problem) {
        Log::Error(file.string() + ": " + problem + "; the clip \"" + name + "\" is not loaded");
        return false;
    };
    if (const auto other = sourceFile_.find(name); other != sourceFile_.end())
        return refuse("the name is already defined in " + other->second);
    const auto bytes = ReadFile(file);
    if (!bytes) return refuse("missing or unreadable");
    std::string error;
    auto clip = DecodeSound(std::as_bytes(std::span(bytes->data(), bytes->size())), name, error);
    if (!clip) return refuse("cannot be decoded (" + error + ")");
    Add(std::make_shared<const AudioClip>(std::move(*clip)));
    sourceFile_[name] = file.string();
    return true;
}

void ClipLibrary::Add(ClipRef clip) {
    // Copied because the name is still needed as the key while the pointer is moved into the map.
    // The clip must not be null.
    const std::string name = clip->name;
    recipes_.erase(name);
    clips_[name] = std::move(clip);
}

// Const for callers, yet the first call for a recipe changes both mutable maps, so calls from
// several threads would need a lock around them.
ClipRef ClipLibrary::Find(std::string_view name) const {
    if (const auto found = clips_.find(name); found != clips_.end()) return found->second;
    const auto recipe = recipes_.find(name);
    if (recipe == recipes_.end()) return nullptr;
    // Rendering comes before the erase: it reads the recipe in place, and if it throws, the recipe
    // is still there for the next call.
    auto clip = std::make_shared<const AudioClip>(Synthesise(recipe->second));
    recipes_.erase(recipe);
    return clips_[std::string(name)] = std::move(clip);
}

}  // namespace engine::audio
