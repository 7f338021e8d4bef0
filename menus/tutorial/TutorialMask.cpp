// Placing the darkening's strips around the hole.
#include "menus/tutorial/TutorialMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {

// Surrounds a rectangular hole with four strips, recomputed in every LateUpdate so they follow the
// hole as it moves. The hole's corners are brought into the mask's own local space, and each strip
// is then set from its low and high corners.
void Place(engine::ui::RectTransform* strip, engine::Vector2 min, engine::Vector2 max) {
    if (!strip) return;
    strip->SetAnchoredPosition(min);
    strip->SetSizeDelta({std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)});
}

}  // namespace

void TutorialMask::LateUpdate() {
    auto& own = *GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect all = own.rect();
    const engine::Vector2 low = all.min(), high{all.xMax(), all.yMax()};
    // With no active hole both corners stay at the low corner, so the right strip covers the whole
    // area and the others have no area.
    engine::Vector2 holeMin = low, holeMax = low;
    if (hole && hole->gameObject().activeInHierarchy()) {
        hole->ApplyChainToTransform();
        const auto corners = hole->GetWorldCorners();
        auto inside = [&](engine::Vector2 p) {
            // Clamping keeps a hole that reaches past the mask from pushing strips outside it.
            return engine::Vector2{std::clamp(p.x, low.x, high.x), std::clamp(p.y, low.y, high.y)};
        };
        // Corners 0 and 2 serve as the hole's low and high ends; one that cannot be converted
        // falls back to the low corner.
        holeMin = inside(own.ScreenPointToLocalPoint(corners[0]).value_or(low));
        holeMax = inside(own.ScreenPointToLocalPoint(corners[2]).value_or(low));
    }
    // Left and right run the full height; bottom and top fill between them.
    Place(strips[0].Get(), low, {holeMin.x, high.y});
    Place(strips[1].Get(), {holeMax.x, low.y}, high);
    Place(strips[2].Get(), {holeMin.x, low.y}, {holeMax.x, holeMin.y});
    Place(strips[3].Get(), {holeMin.x, holeMax.y}, {holeMax.x, high.y});
}
