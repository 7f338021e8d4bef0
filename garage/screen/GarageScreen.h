// The garage screen's looks: the screen itself (data/ui/screens/garage.json), the upgrade card
// built four times into it (upgrade-card.json) and the car list's cell (garage-car-cell.json,
// whose node with the slot "cell" gives the cell's size).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine
class ScreenLayout;
class UIGarageMenu;

namespace garage_screen {

inline constexpr const char* kScreen = "garage";
inline constexpr const char* kUpgradeCard = "upgrade-card";
inline constexpr const char* kCarCell = "garage-car-cell";

/// The screens built here, each with its check against its slots.
std::vector<std::pair<const char*, std::function<void(const ScreenLayout&)>>> Screens();

/// Registers the car cell's template.
void RegisterTemplates(engine::TemplateRegistry& templates);

/// Fills the main menu's garage place with the screen and makes it the place's UIGarageMenu.
UIGarageMenu& Build(engine::GameObject& place);

}  // namespace garage_screen
