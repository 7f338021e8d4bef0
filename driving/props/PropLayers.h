// The object layers of the level props and what may touch them.
#pragma once

namespace PropLayers {

inline constexpr const char* kFinishLine = "Finish line";
inline constexpr const char* kKillZone = "Kill zone";
inline constexpr const char* kTriggerZone = "Trigger zone";

/// Names the prop layers and sets their rows of the running engine's collision matrix: the
/// finish line meets only the car body, a kill zone only the car body and lost debris.
void Register();

}  // namespace PropLayers
