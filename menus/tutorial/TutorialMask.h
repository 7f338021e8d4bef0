// The tutorial's darkening with a hole over the highlighted control: four dark strips laid
// around the highlight's rect as it is on screen (its shrinking scale included), the whole
// screen when no highlight shows.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

class TutorialMask : public engine::Component {
public:
    /// The rect the hole follows.
    engine::Ref<engine::ui::RectTransform> hole;
    /// Left, right, bottom and top strips, children of this object.
    std::array<engine::Ref<engine::ui::RectTransform>, 4> strips;

    void LateUpdate() override;
};
