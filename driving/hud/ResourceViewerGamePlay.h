// The HUD's coin or gem counter: starts at what the run shows and counts to each new value,
// halving the gap every frame, with a pulse of its icon.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "menus/ResourceType.h"

class ResourceViewerGamePlay : public engine::Component {
public:
    static constexpr std::string_view kPulse = "Pulse";

    /// Coin or Gem.
    ResourceType _resourceType = ResourceType::Coin;
    engine::Ref<engine::ui::Text> _resourceViwerTxt;
    engine::Ref<engine::render::Animator> _resourceViwerIconAnimator;

    /// Counts the shown value to `targetValue`.
    void UpdateResource(int targetValue);
    int shownValue() const { return _currentRecourceValue; }

    void Start() override;

private:
    engine::Routine CountTo();
    void Show(int value) const;

    int _currentRecourceValue = 0;
    int _target = 0;
    engine::RoutineHandle _counting;
};
