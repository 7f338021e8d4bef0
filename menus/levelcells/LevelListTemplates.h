// The level lists' templates: the two level carousels and their cells, each cell's look read
// from its screen file (data/ui/screens/*-cell.json), whose node with the slot "cell" gives the
// cell's size.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class TemplateRegistry;
}
class ScreenLayout;

namespace level_lists {

/// The carousel of the mission list, with its more-levels cell after the last mission.
inline constexpr const char* kMissionCarousel = "MissionLevelsCarousel";
/// The carousel of the adventure list.
inline constexpr const char* kAdventureCarousel = "AdventureLevelsCarousel";

struct ListScreen {
    const char* name;
    std::function<void(const ScreenLayout&)> check;
};
/// The screens these templates build, with the check of each against its slots.
std::vector<ListScreen> Screens();

void RegisterTemplates(engine::TemplateRegistry& templates);

}  // namespace level_lists
