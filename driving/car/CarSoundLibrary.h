// The car sounds read at start, kept by the engine; the car templates give each car its own.
#pragma once

#include <filesystem>
#include <string_view>

#include "driving/car/CarSoundsFile.h"
#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class CarSoundLibrary final : public engine::EngineModule {
public:
    explicit CarSoundLibrary(CarSoundsByCar cars) : cars_(std::move(cars)) {}

    /// Reads `file` against the engine's clip library and adds the library to the engine; a
    /// file with an error throws engine::data::DataFileError. Without an audio system there is
    /// nothing to play and nothing is read.
    static void RegisterFile(engine::Engine& engine, const std::filesystem::path& file);
    /// Adds the sounds of `carName` to the car being built; nothing when it has none.
    static void Attach(engine::GameObject& car, std::string_view carName);

private:
    CarSoundsByCar cars_;
};
