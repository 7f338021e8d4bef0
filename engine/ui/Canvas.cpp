// Canvas size and scale from the screen and the canvas's scaler.
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

// Converts between screen pixels and canvas units: size() divides the screen by scaleFactor(), so
// a 1920×1080 screen at factor 1.5 gives 1280×720 units, while pixelRect() stays in raw pixels.
float Canvas::scaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactorFor(Screen::size()) : 1.0f;
}

Vector2 Canvas::size() const { return Screen::size() * (1.0f / scaleFactor()); }

Rect Canvas::pixelRect() const { return {0, 0, Screen::size().x, Screen::size().y}; }

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent so that this canvas cannot find itself.
    return parent == nullptr || parent->gameObject().GetComponentInParent<Canvas>() == nullptr;
}

void Canvas::Awake() {
    UiModule::Current();
    if (auto* rect = GetComponent<RectTransform>()) rect->ApplyToTransform();
}

}  // namespace engine::ui
