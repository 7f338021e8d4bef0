// The look of a car's wheel (data/looks/wheel.json): shapes in units of the wheel's radius,
// coloured with the car's tire and rim colours. A car that wears rims draws its rim as a
// picture instead of the look's rim, spokes and highlight.
#pragma once

#include <filesystem>

#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace WheelLook {

/// The children a rim picture is drawn on: "Ring" spins with the tire, "Ring highlight" stays
/// upright, and the look's "Disk" turns with the car body.
inline constexpr const char* kRing = "Ring";
inline constexpr const char* kRingHighlight = "Ring highlight";
inline constexpr const char* kDisk = "Disk";

/// Registers the wheel's look. Throws engine::data::DataFileError naming the file and the field.
void Load(const std::filesystem::path& file);

/// Draws the wheel on `wheel` at `radius` units, sorting orders from `order` up. Its "Disk"
/// turns with the car body and its "Highlight" stays upright; the other parts spin with the
/// tire. With `rimPictures` the rim is left to the kRing and kRingHighlight children, which
/// show nothing until a rim is fitted. Nothing is drawn before Load.
void Add(engine::GameObject& wheel, float radius, const engine::render::Color& tire,
         const engine::render::Color& rim, int order, bool rimPictures);

}  // namespace WheelLook
