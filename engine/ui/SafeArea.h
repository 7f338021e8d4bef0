// SafeArea: fits its rect to the screen's safe area, once, at the first frame.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Meant for a child of a full-screen canvas rect: the screen's safe area becomes its anchors.
class SafeArea final : public Component {
public:
    void Start() override;
};

}  // namespace engine::ui
