// The object layers of the driving scenes and which of them collide.
#pragma once

namespace DrivingLayers {

inline constexpr const char* kGround = "Ground";
inline constexpr const char* kDynamicGround = "Dynamic ground";
inline constexpr const char* kFailObject = "FailObject";
inline constexpr const char* kCarBody = "Car body main";
inline constexpr const char* kCarParts = "Car parts";
inline constexpr const char* kWheel = "Wheel";

/// Names the layers (the names are process-wide).
void NameLayers();
/// Names the layers and sets the collision matrix of the running engine's physics world.
void Register();
/// The layer index of a name Register gave; throws std::logic_error before Register.
int Layer(const char* name);
/// "Ground" and "Dynamic ground" as a mask.
int GroundMask();
/// True for an object on "Ground" or "Dynamic ground".
bool IsGroundLayer(int layer);

}  // namespace DrivingLayers
