// Keyboard, mouse, touch and typed-text state for the current frame, fed from window events.
// "Down" and "Up" hold for the frame in which the change arrived; "held" lasts while the key is
// pressed.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Vector.h"

namespace engine {

/// One editing step typed in a frame: text from the keyboard or IME, or a backspace.
struct TextEdit {
    enum class Kind { Insert, Backspace };
    Kind kind = Kind::Insert;
    /// UTF-8; empty for a backspace.
    std::string text;
};

/// One finger on the screen, in window pixels (origin top-left).
struct Touch {
    SDL_FingerID id = 0;
    Vector2 position;
};

class Input final : public EngineModule {
public:
    /// The running engine's input, added to it on first use.
    static Input& Current();

    /// Takes one window event (keyboard, mouse, touch, accelerometer); other events are ignored.
    void Feed(const SDL_Event& event);

    bool GetKey(SDL_Keycode key) const { return held_.contains(key); }
    bool GetKeyDown(SDL_Keycode key) const { return pressed_.contains(key); }
    bool GetKeyUp(SDL_Keycode key) const { return released_.contains(key); }

    /// Mouse button 0 is the left button.
    bool GetMouseButton(int button) const { return mouseHeld_.contains(button); }
    bool GetMouseButtonDown(int button) const { return mousePressed_.contains(button); }
    bool GetMouseButtonUp(int button) const { return mouseReleased_.contains(button); }
    /// Pointer position in window pixels (origin top-left).
    Vector2 mousePosition() const { return mousePosition_; }

    const std::map<SDL_FingerID, Touch>& touches() const { return touches_; }

    /// Text typed this frame (SDL text-input events) and backspaces (held ones repeating), in
    /// arrival order, for text fields.
    const std::vector<TextEdit>& textEdits() const { return textEdits_; }

    /// The device's acceleration in units of gravity, from an opened accelerometer (x right, y up,
    /// z out of the back: a device lying face up reads (0, 0, -1)); zero without one.
    Vector3 acceleration() const { return acceleration_; }

    /// Window size in pixels, for turning normalised touch positions into pixels.
    void SetScreenSize(int width, int height);

    /// Forgets everything held, as when the window loses focus.
    void ReleaseAll();

    void EndFrame(Engine& engine) override;

private:
    std::set<SDL_Keycode> held_, pressed_, released_;
    std::set<int> mouseHeld_, mousePressed_, mouseReleased_;
    Vector2 mousePosition_;
    std::map<SDL_FingerID, Touch> touches_;
    std::vector<TextEdit> textEdits_;
    Vector3 acceleration_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
};

}  // namespace engine
