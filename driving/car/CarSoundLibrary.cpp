// The car sounds read at start.
#include "driving/car/CarSoundLibrary.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void CarSoundLibrary::RegisterFile(engine::Engine& engine, const std::filesystem::path& file) {
    const auto* audio = engine.GetModule<engine::audio::AudioSystem>();
    if (!audio) return;
    try {
        engine.AddModule(
            std::make_unique<CarSoundLibrary>(CarSoundsFile(audio->clips()).Read(file)));
    } catch (const DataFileError& e) {
        engine::Log::Error(std::string(e.what()) + "; the cars make no sound");
    }
}

void CarSoundLibrary::Attach(engine::GameObject& car, std::string_view carName) {
    const auto* library = car.engine().GetModule<CarSoundLibrary>();
    if (!library) return;
    const auto found = library->cars_.find(carName);
    if (found != library->cars_.end()) car.AddComponent<CarSoundSystem>(found->second);
}
