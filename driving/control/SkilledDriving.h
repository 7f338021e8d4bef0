// How a skilled player works the pedals, read from the car's state and the road ahead: flat out
// where the road allows, since the tank drains by the second and not by the press; off the gas
// and on the brake before a crest or a drop, so the car rolls over it instead of flying off it
// (a loaded car slower still);
// flat out toward a pit, so the kicker carries the car across; stopped before a cliff with no
// road beyond; off the gas while the nose lifts on a climb; and in the air, the pedal that
// levels the car for the landing.
#pragma once

#include <functional>
#include <optional>

namespace SkilledDriving {

struct Pedals {
    bool right = false;
    bool left = false;
    bool operator==(const Pedals&) const = default;
};

struct CarState {
    /// Units along the road.
    float x = 0.0f;
    /// Units a second, positive forward.
    float speed = 0.0f;
    /// Degrees, positive nose up.
    float pitch = 0.0f;
    /// Degrees a second, positive nose up.
    float spin = 0.0f;
    bool onGround = true;
    /// A load rides loose in the bed: it leaves the bed as soon as the car leaves the road.
    bool loaded = false;
};

/// The road's height at x, or none over a hole.
using Ground = std::function<std::optional<float>(float x)>;

/// The pedals to hold this frame.
Pedals Choose(const CarState& car, const Ground& ground);

/// The pedals that level the car in the air for the landing: left tips the nose down, right
/// lifts it.
Pedals Levelling(const CarState& car);

}  // namespace SkilledDriving
