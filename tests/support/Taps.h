// A player's tap in tests: a press and release over the middle of an interface element, fed to
// the engine's input as the pointer would, one frame each.
#pragma once

#include <SDL.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace test_support {

/// A tap at `fraction` of the element's width from its left edge, halfway up.
inline void TapAcross(engine::Engine& engine, const engine::Component& element, float fraction) {
    const auto corners = engine::ui::RequireRect(element).GetWorldCorners();
    const engine::Vector2 at{corners[0].x + (corners[2].x - corners[0].x) * fraction,
                             (corners[0].y + corners[2].y) * 0.5f};
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = engine::ui::Screen::height() - static_cast<int>(at.y);
        engine::Input::Current().Feed(e);
        engine.AdvanceFrames(1);
    }
}

inline void TapCentre(engine::Engine& engine, const engine::Component& element) {
    TapAcross(engine, element, 0.5f);
}

}  // namespace test_support
