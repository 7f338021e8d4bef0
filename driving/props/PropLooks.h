// The looks of the road props and the level's markers (data/looks/props.json): the finish
// gate, crates and logs of the barriers, the start and end posts. Each is drawn in a frame of
// one unit that is stretched to the object's size.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace PropLooks {

inline constexpr std::string_view kFinishGate = "finish_gate";
inline constexpr std::string_view kCrate = "crate";
inline constexpr std::string_view kLog = "log";
inline constexpr std::string_view kStartMarker = "start_marker";
inline constexpr std::string_view kEndMarker = "end_marker";
/// The looks a barrier part may name, the first its default.
inline constexpr std::array<std::string_view, 2> kBarrierLooks{kCrate, kLog};
/// The part of the finish gate that fades when the car gets through.
inline constexpr std::string_view kFinishTape = "Tape";

/// Whether trigger areas (the finish, kill zones, barrier and environment triggers) are drawn
/// as see-through boxes in their data colour: the debug view, off in play.
inline bool showTriggerAreas = false;

/// Registers the looks. Throws engine::data::DataFileError naming the file and the field.
void Load(const std::filesystem::path& file);

/// Draws `look` on `object` stretched to `size` units, sorting orders from `order` up; a
/// barrier part's "wood" parts take `wood` times their own colour. Returns the parts' objects;
/// none before Load.
std::vector<engine::GameObject*> Add(engine::GameObject& object, std::string_view look,
                                     engine::Vector2 size, int order,
                                     std::optional<engine::render::Color> wood = std::nullopt);

}  // namespace PropLooks
