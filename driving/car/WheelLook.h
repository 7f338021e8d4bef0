// The look of a car's wheel (data/looks/wheel.json): shapes in units of the wheel's radius,
// coloured with the car's tire and rim colours.
#pragma once

#include <filesystem>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace WheelLook {

/// Registers the wheel's look. Throws engine::data::DataFileError naming the file and the field.
void Load(const std::filesystem::path& file);

/// Draws the wheel on `wheel` at `radius` units, sorting orders from `order` up. Its "Disk"
/// turns with the car body and its "Highlight" stays upright; the other parts spin with the
/// tire. Nothing is drawn before Load.
void Add(engine::GameObject& wheel, float radius, const engine::render::Color& tire,
         const engine::render::Color& rim, int order);

}  // namespace WheelLook
