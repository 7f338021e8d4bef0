// The car sounds read at start.
#include "driving/car/CarSoundLibrary.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

// Keeps the sounds of each car as an engine module: RegisterFile fills it, and Attach adds nothing
// unless that ran before the car was built.
void CarSoundLibrary::RegisterFile(engine::Engine& engine, const std::filesystem::path& file) {
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    if (!audio) return;
    engine.AddModule(std::make_unique<CarSoundLibrary>(CarSoundsFile(audio->clips()).Read(file)));
}

void CarSoundLibrary::Attach(engine::GameObject& car, std::string_view carName) {
    const auto* library = car.engine().GetModule<CarSoundLibrary>();
    if (!library) return;
    const auto found = library->cars_.find(carName);
    // Each car gets its own copy, so the players it stores there stay out of the library.
    if (found != library->cars_.end()) car.AddComponent<CarSoundSystem>(found->second);
}
