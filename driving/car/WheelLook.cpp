// The wheel's look.
#include "driving/car/WheelLook.h"

#include <algorithm>

#include "driving/car/WheelSpriteRotation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ShapeLooks.h"
#include "engine/render/SpriteRenderer.h"

namespace WheelLook {
namespace {

// Draws a wheel from a registered look, scaled to its radius and tinted with the car's colours.
// Load names the two colour slots, and Add fills them by the same names. For a car with rim
// pictures, Add takes the drawn rim out and puts two sprite children in its place. Parts that must
// not spin with the tire get a rotation component.
constexpr std::string_view kLook = "wheel";
/// The look's parts a rim picture replaces.
constexpr std::string_view kRimParts[] = {"Rim", "Spoke", "Highlight"};
/// Where the picture parts draw among the look's: the ring over the tire, the disk over the
/// ring, the highlight over everything.
constexpr int kRingOrder = 2;
constexpr int kRingHighlightOrder = 4;

// The renderer is given no sprite here, only its layer and its place in the drawing order.
engine::GameObject& RimPicture(engine::GameObject& wheel, const char* name, int order) {
    engine::GameObject& child = wheel.engine().CreateObject(name, &wheel.transform());
    child.SetLayer(wheel.layer());
    child.AddComponent<engine::render::SpriteRenderer>().SetSortingOrder(order);
    return child;
}

}  // namespace

void Load(const std::filesystem::path& file) {
    engine::render::ShapeLooks::Load(file, {{std::string(kLook), {"tire", "rim"}}});
}

void Add(engine::GameObject& wheel, float radius, const engine::render::Color& tire,
         const engine::render::Color& rim, int order, bool rimPictures) {
    const engine::render::ShapeLook* found = engine::render::ShapeLooks::Find(kLook);
    if (!found) return;
    // Works on a copy, because the erase below would otherwise change the registered look for
    // every later wheel.
    engine::render::ShapeLook look = *found;
    if (rimPictures) {
        std::erase_if(look.parts, [](const engine::render::LookPart& part) {
            return std::ranges::find(kRimParts, part.shape.name) != std::end(kRimParts);
        });
        // With a base order of 10 the ring draws at 12 and its highlight at 14.
        RimPicture(wheel, kRing, order + kRingOrder);
        RimPicture(wheel, kRingHighlight, order + kRingHighlightOrder)
            .AddComponent<WheeHighlightRotationSeter>();
    }
    for (engine::GameObject* part : engine::render::ShapeLooks::Add(
             wheel, look, {radius, radius}, order, {{"tire", tire}, {"rim", rim}})) {
        if (part->name() == kDisk) part->AddComponent<WheelDiskRotationSeter>();
        // With rim pictures the look's own highlight has been erased, so this applies to plain
        // wheels only.
        if (part->name() == "Highlight") part->AddComponent<WheeHighlightRotationSeter>();
    }
}

}  // namespace WheelLook
