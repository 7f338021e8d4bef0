// The nitro's look.
#include "driving/car/NitroLook.h"

#include "driving/car/CarNitroSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeLooks.h"

namespace NitroLook {
namespace {

// Gives a car its nitro system and the two effects it shows, a flame and an idle glow, both made
// as hidden children of the exhaust. Load registers the looks under the same names that Add later
// searches for, so it has to run first.
constexpr const char* kFlame = "nitro_flame";
constexpr const char* kIdle = "nitro_idle";

/// A hidden child of `exhaust` wearing the named look.
engine::GameObject& Effect(engine::GameObject& exhaust, const char* look, const char* name,
                           int order) {
    engine::GameObject& effect = exhaust.engine().CreateObject(name, &exhaust.transform());
    effect.SetLayer(exhaust.layer());
    // If the look is not registered, the child stays empty but is still returned, so the nitro
    // system gets an object for each effect.
    if (const engine::render::ShapeLook* shapes = engine::render::ShapeLooks::Find(look))
        engine::render::ShapeLooks::Add(effect, *shapes, {1.0f, 1.0f}, order);
    effect.SetActive(false);
    return effect;
}

}  // namespace

void Load(const std::filesystem::path& file) {
    engine::render::ShapeLooks::Load(file, {{kFlame, {}}, {kIdle, {}}});
}

CarNitroSystem& Add(engine::GameObject& root, engine::GameObject& exhaust, int order) {
    auto& nitro = root.AddComponent<CarNitroSystem>();
    nitro.nitroUseMotorExhausts = {&Effect(exhaust, kFlame, "Nitro flame", order)};
    nitro.nitroEnableExhaust = &Effect(exhaust, kIdle, "Nitro idle", order);
    return nitro;
}

}  // namespace NitroLook
