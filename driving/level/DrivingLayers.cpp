// Layer names and the collision matrix of the driving scenes.
#include "driving/level/DrivingLayers.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"

namespace DrivingLayers {
namespace {

// Gives the layers 8 to 19 their names and decides which of them collide. Register names them
// first, because Layer finds an index by name and throws for an unknown one. Masks hold one bit
// per layer index.
struct NamedLayer {
    int index;
    const char* name;
};

constexpr std::array kLayers{
    NamedLayer{8, kGround},         NamedLayer{9, kDynamicGround}, NamedLayer{10, kFailObject},
    NamedLayer{11, kCarBody},       NamedLayer{12, kCarParts},     NamedLayer{13, kWheel},
    NamedLayer{14, "Items to get"}, NamedLayer{15, "character"},   NamedLayer{16, "Bar"},
    NamedLayer{17, "Bar 2"},        NamedLayer{18, "Bar 3"},       NamedLayer{19, "Bar 4"},
};

}  // namespace

void NameLayers() {
    for (const NamedLayer& layer : kLayers) engine::Layers::SetName(layer.index, layer.name);
}

void Register() {
    NameLayers();
    // The car's own pieces never push each other: joints hold them together.
    const int body = Layer(kCarBody), parts = Layer(kCarParts), wheel = Layer(kWheel);
    engine::Physics2D::IgnoreLayerCollision(body, wheel);
    engine::Physics2D::IgnoreLayerCollision(body, parts);
    engine::Physics2D::IgnoreLayerCollision(parts, wheel);
    // Ignoring a layer against itself keeps two parts of the car from pushing each other.
    engine::Physics2D::IgnoreLayerCollision(parts, parts);
    engine::Physics2D::IgnoreLayerCollision(wheel, wheel);
    // A broken-off part only falls onto the ground.
    engine::Physics2D::SetLayerCollisionMask(Layer(kFailObject), GroundMask());
}

int Layer(const char* name) {
    const int index = engine::Layers::NameToLayer(name);
    // Also keeps a negative index out of the shifts in GroundMask.
    if (index < 0) throw std::logic_error(std::string("layer not registered: ") + name);
    return index;
}

// Bits 8 and 9 of the table above, which is 768.
int GroundMask() { return (1 << Layer(kGround)) | (1 << Layer(kDynamicGround)); }

bool IsGroundLayer(int layer) {
    // The range is tested first, since shifting by a negative or too large count is undefined.
    return layer >= 0 && layer < engine::Layers::kCount && ((1 << layer) & GroundMask()) != 0;
}

}  // namespace DrivingLayers
