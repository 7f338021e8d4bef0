// How a tutorial step finds the controls it points at, and where they are in its overlay.
#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/tutorial/TutorialGeometry.h"

namespace tutorial_targets {

/// The rect of the first shown object named `path`'s first part, or of its descendant along the
/// rest of the path ("Garage/Panel/Motor"); null when there is none or it is hidden.
engine::ui::RectTransform* FindRect(engine::Engine& engine, std::string_view path);
/// The button on that object; null as above, or when it has none.
engine::ui::Button* FindButton(engine::Engine& engine, std::string_view path);

/// The control's size and centre in the space of `parent` (an overlay rect).
tutorial_geometry::Area AreaIn(engine::ui::RectTransform& control, engine::ui::RectTransform& parent);

}  // namespace tutorial_targets
