// A player typing into an input field in tests: a tap on the field, then the text as the
// keyboard or IME delivers it, a few characters per frame.
#pragma once

#include <SDL.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "tests/support/Taps.h"

namespace test_support {

inline void TypeInto(engine::Engine& engine, engine::ui::InputField& field, std::string_view text) {
    TapCentre(engine, field);
    while (!text.empty()) {
        // A text event holds up to 31 bytes; never split a character.
        std::size_t take = std::min<std::size_t>(text.size(), 24);
        while (take < text.size() && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80) ++take;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data(), take);
        engine::Input::Current().Feed(e);
        engine.AdvanceFrames(1);
        text.remove_prefix(take);
    }
}

/// Taps the field and deletes its text with the backspace key, one character a frame.
inline void EraseField(engine::Engine& engine, engine::ui::InputField& field) {
    TapCentre(engine, field);
    for (std::size_t left = engine::DecodeUtf8(field.text()).size(); left > 0; --left) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_BACKSPACE;
        engine::Input::Current().Feed(e);
        engine.AdvanceFrames(1);
        e.type = SDL_KEYUP;
        engine::Input::Current().Feed(e);
        engine.AdvanceFrames(1);
    }
}

}  // namespace test_support
