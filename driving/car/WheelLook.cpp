// The wheel's look.
#include "driving/car/WheelLook.h"

#include "driving/car/WheelSpriteRotation.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeLooks.h"

namespace WheelLook {
namespace {
constexpr std::string_view kLook = "wheel";
}

void Load(const std::filesystem::path& file) {
    engine::render::ShapeLooks::Load(file, {{std::string(kLook), {"tire", "rim"}}});
}

void Add(engine::GameObject& wheel, float radius, const engine::render::Color& tire,
         const engine::render::Color& rim, int order) {
    const engine::render::ShapeLook* look = engine::render::ShapeLooks::Find(kLook);
    if (!look) return;
    for (engine::GameObject* part : engine::render::ShapeLooks::Add(
             wheel, *look, {radius, radius}, order, {{"tire", tire}, {"rim", rim}})) {
        if (part->name() == "Disk") part->AddComponent<WheelDiskRotationSeter>();
        if (part->name() == "Highlight") part->AddComponent<WheeHighlightRotationSeter>();
    }
}

}  // namespace WheelLook
