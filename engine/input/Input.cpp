// Input state from SDL events.
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

namespace engine {

Input& Input::Current() {
    Engine& engine = Engine::Current();
    if (auto* input = engine.GetModule<Input>()) return *input;
    auto input = std::make_unique<Input>();
    // The reference is taken before the move, since the local pointer is null afterwards.
    Input& ref = *input;
    engine.AddModule(std::move(input));
    return ref;
}

// Finger events are scaled with this size as they arrive, so it must be set before they are fed.
// Touches already stored are not rescaled.
void Input::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                textEdits_.push_back({TextEdit::Kind::Backspace, {}});  // repeats too, for editing
            // Auto-repeat stops here, so a key that is held down counts as pressed only once.
            if (event.key.repeat) break;
            held_.insert(event.key.keysym.sym);
            pressed_.insert(event.key.keysym.sym);
            break;
        case SDL_KEYUP:
            held_.erase(event.key.keysym.sym);
            // A key that goes down and up within one frame is in both pressed_ and released_
            // though no longer in held_, so a quick tap is not lost.
            released_.insert(event.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
            // SDL numbers buttons from 1, so the left button is stored as 0, the middle as 1 and
            // the right as 2.
            mouseHeld_.insert(event.button.button - 1);
            mousePressed_.insert(event.button.button - 1);
            mousePosition_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            mouseHeld_.erase(event.button.button - 1);
            mouseReleased_.insert(event.button.button - 1);
            mousePosition_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            // SDL gives finger positions as fractions of the window, so x 0.5 on an 800-wide
            // screen becomes 400. A motion overwrites the entry of the same finger.
            touches_[event.tfinger.fingerId] = {event.tfinger.fingerId,
                                                {event.tfinger.x * screenWidth_, event.tfinger.y * screenHeight_}};
            break;
        case SDL_FINGERUP: touches_.erase(event.tfinger.fingerId); break;
        case SDL_TEXTINPUT: textEdits_.push_back({TextEdit::Kind::Insert, event.text.text}); break;
        case SDL_SENSORUPDATE: {
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(event.sensor.which);
            if (!sensor || SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) break;
            // SDL gives the reaction to gravity in m/s² (face up reads +z); flip it to the pull.
            const float* d = event.sensor.data;
            // Dividing by standard gravity gives units of g, so a device lying face up at rest
            // reads about {0, 0, -1}.
            acceleration_ = Vector3{d[0], d[1], d[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
            break;
        }
        default: break;
    }
}

void Input::ReleaseAll() {
    // The held sets must be copied before they are cleared, so that readers see a release for each
    // key and button.
    for (SDL_Keycode key : held_) released_.insert(key);
    for (int button : mouseHeld_) mouseReleased_.insert(button);
    held_.clear();
    mouseHeld_.clear();
    touches_.clear();
}

// Call this after the frame's input has been read. Held keys and buttons, touches, the mouse
// position and the acceleration carry over to the next frame.
void Input::EndFrame(Engine&) {
    pressed_.clear();
    released_.clear();
    mousePressed_.clear();
    mouseReleased_.clear();
    textEdits_.clear();
}

}  // namespace engine
