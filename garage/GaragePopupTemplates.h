// The garage popups' templates, each built from its screen file (data/ui/screens/): the car
// popup, the locked-car notice, the upgrade popup, the paint popup, and the rim popup with its
// list cells.
#pragma once

#include <vector>

#include "menus/MenuScreens.h"

namespace engine {
class TemplateRegistry;
}

namespace garage_popups {

/// The screens these templates build, with the check of each against its slots.
std::vector<menu_screens::KnownScreen> Screens();

void RegisterTemplates(engine::TemplateRegistry& templates);

}  // namespace garage_popups
