// An on-screen pedal: a press and a release of the pointer on it call the input manager's
// handlers once each, whatever happens in between (a finger sliding off keeps the pedal down).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class InputSystemGamePlayManager;

class PedalButton : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    using Handler = void (InputSystemGamePlayManager::*)();

    /// The manager handlers this pedal calls on press and on release.
    Handler onPress = nullptr;
    Handler onRelease = nullptr;

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

private:
    void Call(Handler handler);
};
