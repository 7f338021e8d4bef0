// CanvasGroup: fades a whole subtree and switches its pointer handling on or off.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of everything below, 0..1 (clamped).
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    /// False makes every Selectable below non-interactable (still drawn and still hit).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// False lets pointer hits pass through everything below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
