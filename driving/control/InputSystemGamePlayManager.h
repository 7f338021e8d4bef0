// The level's pedal input: four pedal notifications behind the gate that the level controller
// opens once the scene has settled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

/// A pedal press or release.
using OnClickPedal = engine::Event<>;

class InputSystemGamePlayManager : public engine::Component {
public:
    /// The one input manager of the current scene.
    static inline engine::Ref<InputSystemGamePlayManager> Instance;

    /// The on-screen pedals (scene data); interactive only while the gate is open.
    engine::Ref<engine::ui::Button> btn_R;
    engine::Ref<engine::ui::Button> btn_L;

    OnClickPedal OnRightPedalDown;
    OnClickPedal OnRightPedalUp;
    OnClickPedal OnLeftPedalDown;
    OnClickPedal OnLeftPedalUp;

    /// Pedal events pass only while this is set.
    bool CanUseInput = false;

    void Awake() override;
    /// The pedals start inert until the gate opens.
    void Start() override;
    void OnDestroy() override;

    // Bound to the press and release of the pedal buttons (and the keyboard).
    void OnRightPedalBtnDown() { Raise(OnRightPedalDown); }
    void OnRightPedalBtnUp() { Raise(OnRightPedalUp); }
    void OnLeftPedalBtnDown() { Raise(OnLeftPedalDown); }
    void OnLeftPedalBtnUp() { Raise(OnLeftPedalUp); }

    /// Opens or closes the gate now (delay 0 or less) or after `delayToChange` seconds of game
    /// time.
    void SetCanUseInput(bool canUse, float delayToChange);

private:
    void Raise(OnClickPedal& pedal);
    void SetGate(bool open);
};
