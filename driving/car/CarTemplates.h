// Car templates: the car files of a folder registered as engine templates, so that
// Instantiate(carName) builds the car's whole object tree.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "driving/car/CarTemplateData.h"
#include "engine/core/EngineModule.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace CarTemplates {

/// Builds a car from its data into `root` (named after the template).
void Build(engine::GameObject& root, const CarTemplateData& data);

/// Reads every *.json of `folder` in name order and registers each car under its carName.
/// The data stays shared with the templates, so later changes (server tuning) reach every car
/// made afterwards. Throws engine::data::DataFileError for a bad file or a carName used twice.
std::vector<std::shared_ptr<CarTemplateData>> RegisterFolder(engine::Engine& engine,
                                                             const std::filesystem::path& folder);

/// The cars of the engine's latest RegisterFolder, in file name order.
const std::vector<std::shared_ptr<CarTemplateData>>& Registered(engine::Engine& engine);

/// The registered cars, kept by the engine (EngineRegistry).
struct Registry final : engine::EngineModule {
    std::vector<std::shared_ptr<CarTemplateData>> cars;
};

}  // namespace CarTemplates
