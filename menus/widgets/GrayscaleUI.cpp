// Gray looks of interface items.
#include "menus/widgets/GrayscaleUI.h"

// Remembers each picture's own gray flag at the start, so that graying the item can be undone
// without losing pictures that were gray from the beginning.
void GrayscaleUI::Awake() { MakeList(); }

void GrayscaleUI::MakeList() {
    if (!CustomeForCustomObjects) {
        renderers.clear();
        for (engine::ui::Image* image :
             gameObject().GetComponentsInChildren<engine::ui::Image>(true))
            renderers.emplace_back(image);
    }
    // The flags are rebuilt in step with renderers, with false for an empty reference, because
    // ApplyGrayscale matches the two by index.
    originalMaterials.clear();
    for (const auto& image : renderers) originalMaterials.push_back(image && image->grayscale());
}

void GrayscaleUI::ApplyGrayscale(bool apply, bool isNull) {
    // Covers a call that comes before Awake, or an Awake that found no pictures.
    if (renderers.empty()) MakeList();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (!renderers[i]) continue;
        const bool own = i < originalMaterials.size() && originalMaterials[i];
        renderers[i]->SetGrayscale(isNull ? false : (apply || own));
    }
}
