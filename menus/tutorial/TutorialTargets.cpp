// Finding and placing tutorial targets.
#include "menus/tutorial/TutorialTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tutorial_targets {

engine::ui::RectTransform* FindRect(engine::Engine& engine, std::string_view path) {
    // "Garage/Panel/Motor" is split into "Garage", looked up in the whole scene, and
    // "Panel/Motor", looked up below it. With no slash, the first part is the entire path.
    const std::size_t slash = path.find('/');
    engine::GameObject* object = engine.Find(path.substr(0, slash));
    if (object && slash != std::string_view::npos) {
        engine::Transform* below = object->transform().Find(path.substr(slash + 1));
        object = below ? &below->gameObject() : nullptr;
    }
    // Tests the whole chain of parents, so a control inside a closed panel counts as hidden.
    if (!object || !object->activeInHierarchy()) return nullptr;
    return object->GetComponent<engine::ui::RectTransform>();
}

engine::ui::Button* FindButton(engine::Engine& engine, std::string_view path) {
    engine::ui::RectTransform* rect = FindRect(engine, path);
    return rect ? rect->GetComponent<engine::ui::Button>() : nullptr;
}

tutorial_geometry::Area AreaIn(engine::ui::RectTransform& control, engine::ui::RectTransform& parent) {
    // Both chains are brought up to date before measuring, as the corners and the conversion below
    // depend on the transforms.
    control.ApplyChainToTransform();
    parent.ApplyChainToTransform();
    // The rect's centre, not its pivot: a control pivoted at a corner is still surrounded.
    const auto corners = control.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (10, 20) and (110, 60) give
    // (60, 40). A point that cannot be converted becomes the parent's origin.
    const engine::ui::Rect own = control.rect();
    return {{own.width, own.height},
            parent.ScreenPointToLocalPoint((corners[0] + corners[2]) * 0.5f).value_or(engine::Vector2{})};
}

}  // namespace tutorial_targets
