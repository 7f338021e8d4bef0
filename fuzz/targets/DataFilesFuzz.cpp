// The data files through their public loaders. Each loader reports a file it cannot use by an
// exception its caller turns into one error line.
#include "driving/car/CarTemplateData.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/level/LevelCatalogue.h"
#include "driving/level/LevelFile.h"
#include "engine/audio/RecipeLoader.h"
#include "engine/render/SpriteFile.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzTargets.h"

namespace {

template <typename Load>
void Refused(Load load) {
    try {
        load();
    } catch (const std::exception&) {
    }
}

}  // namespace

void FuzzLevelFile(const std::uint8_t* data, std::size_t size) {
    Refused([&] { LoadLevelFile(fuzz::AsFile(data, size, "fuzz.level.json")); });
}

void FuzzCarFile(const std::uint8_t* data, std::size_t size) {
    Refused([&] { LoadCarTemplate(fuzz::AsFile(data, size, "car.json")); });
}

void FuzzCharacterFile(const std::uint8_t* data, std::size_t size) {
    Refused([&] { CharacterTemplates::Load(fuzz::AsFile(data, size, "character.json")); });
}

void FuzzSoundRecipes(const std::uint8_t* data, std::size_t size) {
    Refused([&] { engine::audio::ParseRecipes(fuzz::Text(data, size), "sounds.json"); });
}

void FuzzUiSprites(const std::uint8_t* data, std::size_t size) {
    fuzz::Engine();  // the pictures a good file registers belong to an engine
    // A data folder that does not exist: a sprite naming a picture file reads nothing.
    Refused([&] {
        engine::render::SpriteFile::LoadText(fuzz::Text(data, size), "sprites.json",
                                             "/nonexistent/fuzz-data");
    });
}

void FuzzLevelCatalogue(const std::uint8_t* data, std::size_t size) {
    Refused([&] { LevelCatalogue::Parse(fuzz::Text(data, size), "catalogue.json"); });
}
