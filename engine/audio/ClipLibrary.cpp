// The clips the game plays, by name.
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <vector>

#include "engine/audio/RecipeLoader.h"
#include "engine/core/Log.h"
#include "engine/data/DataFileReader.h"
#include "engine/data/JsonErrorPlace.h"

using engine::data::DataFileError;

namespace engine::audio {

bool ClipLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    if (error) {
        Log::Error(folder.string() + ": the sound folder cannot be read (" + error.message() + ")");
        return false;
    }
    std::sort(files.begin(), files.end());
    bool allLoaded = true;
    for (const auto& file : files) {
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
    for (const ClipRecipe& recipe : recipes)
        if (auto other = sourceFile_.find(recipe.name); other != sourceFile_.end())
            throw DataFileError(file.string() + ": /sounds" +
                                engine::data::JsonPathStep(recipe.name) + ": already defined in " +
                                other->second);
    for (const ClipRecipe& recipe : recipes) {
        Add(std::make_shared<const AudioClip>(Render(recipe)));
        sourceFile_[recipe.name] = file.string();
    }
}

void ClipLibrary::Add(ClipRef clip) {
    const std::string name = clip->name;
    clips_[name] = std::move(clip);
}

ClipRef ClipLibrary::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

}  // namespace engine::audio
