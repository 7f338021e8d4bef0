// Safe-area anchors.
#include "menus/widgets/SafeAreaHandler.h"

#include <algorithm>

#include "engine/ui/Screen.h"

// Turns the safe rectangle into anchor fractions of the canvas and stretches the panel between
// them once, in Start. Both sizes must be in the same pixels, and the canvas must not be empty,
// because its width and height are divisors.
std::pair<engine::Vector2, engine::Vector2> SafeAreaAnchors(engine::Vector2 canvasSize,
                                                            engine::ui::Rect safeArea) {
    const float w = canvasSize.x, h = canvasSize.y;
    // On a canvas 2400 wide with a safe area from 100 to 2350, the insets are 100 and 50, so both
    // sides take 100.
    const float inset = std::max(safeArea.x, w - safeArea.xMax());
    return {{inset / w, safeArea.y / h}, {(w - inset) / w, safeArea.yMax() / h}};
}

void SafeAreaHandler::Start() {
    if (!_canvas) _canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    _safeRectTransform = GetComponent<engine::ui::RectTransform>();
    if (!_canvas || !_safeRectTransform) return;
    const engine::ui::Rect pixels = _canvas->pixelRect();
    const auto [min, max] =
        SafeAreaAnchors({pixels.width, pixels.height}, engine::ui::Screen::safeArea());
    _safeRectTransform->SetAnchors(min, max);
    // With the anchors apart, a zero size delta and a zero offset make the panel fill exactly the
    // space between them.
    _safeRectTransform->SetSizeDelta({0, 0});
    _safeRectTransform->SetAnchoredPosition({0, 0});
}
