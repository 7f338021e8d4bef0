// Tweens of a graphic's look.
#pragma once

#include <optional>

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// Moves the graphic's alpha from its current value (read when the tween starts moving) or
/// `from` to `to` over `duration` seconds; the tween dies with the graphic.
inline Tween FadeTo(Graphic& graphic, float to, float duration,
                    std::optional<float> from = std::nullopt) {
    return Tweens::To(
        &graphic, [&graphic] { return graphic.color().a; },
        [&graphic](float a) { graphic.SetColor(graphic.color().WithAlpha(a)); }, to, duration,
        from);
}

}  // namespace engine::ui
