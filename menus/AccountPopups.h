// The account and settings popups' screens and templates: the settings, sound, credits and
// rating popups, the e-mail, phone and recovery popups, the name-and-plate popup and the gender
// form.
#pragma once

#include <vector>

#include "engine/core/Templates.h"
#include "menus/MenuScreens.h"

namespace account_popups {

/// Their screen files with the checks of the slots their code binds.
std::vector<menu_screens::KnownScreen> Screens();
void RegisterTemplates(engine::TemplateRegistry& templates);

}  // namespace account_popups
