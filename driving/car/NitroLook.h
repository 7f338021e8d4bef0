// The look of a car's nitro (data/looks/nitro.json): the flames out of the exhaust while the
// motor drives and the idle glow while it is off, in units, pointing back from the exhaust.
#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}

class CarNitroSystem;

namespace NitroLook {

/// Registers the nitro's looks. Throws engine::data::DataFileError naming the file and the field.
void Load(const std::filesystem::path& file);

/// Gives the car on `root` its nitro, with the flames and the glow drawn at `exhaust`, hidden;
/// sorting orders from `order` up. Without Load the nitro works and draws nothing.
CarNitroSystem& Add(engine::GameObject& root, engine::GameObject& exhaust, int order);

}  // namespace NitroLook
