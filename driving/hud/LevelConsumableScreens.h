// The run's consumable parts of the level screens: the three buttons of the HUD and the three
// purchase rows of the purchase menu, added to the objects of their screen files.
#pragma once

#include "menus/ScreenSlots.h"

class ScreenLayout;

namespace LevelConsumableScreens {

/// Makes the HUD's three consumable buttons ("Nitro_UI", "Emergency_Fuel_UI", "Rope_Bar_UI").
void BuildButtons(const BuiltSlots& hud);
/// Makes the purchase menu's three rows.
void BuildRows(const BuiltSlots& purchaseMenu);

/// Each throws engine::data::DataFileError naming the file and the first slot it lacks.
void CheckHud(const ScreenLayout& layout);
void CheckPurchaseMenu(const ScreenLayout& layout);

}  // namespace LevelConsumableScreens
