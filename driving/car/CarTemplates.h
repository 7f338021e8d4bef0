// Car templates: the car files of a folder registered as engine templates, so that
// Instantiate(carName) builds the car's whole object tree.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "driving/car/CarTemplateDef.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace CarTemplates {

/// Builds a car from its data into `root` (named after the template).
void Build(engine::GameObject& root, const CarTemplateDef& data);

/// Reads every *.json of `folder` in name order and registers each car under its carName.
/// The data stays shared with the templates, so later changes (server tuning) reach every car
/// made afterwards. Throws engine::data::DataFileError for a bad file, a carName used twice or
/// catalogue positions (Order) that are not 0..N-1 each once.
std::vector<std::shared_ptr<CarTemplateDef>> RegisterFolder(engine::Engine& engine,
                                                             const std::filesystem::path& folder);

/// The cars of the engine's latest RegisterFolder, in file name order.
const std::vector<std::shared_ptr<CarTemplateDef>>& Registered(engine::Engine& engine);

}  // namespace CarTemplates
