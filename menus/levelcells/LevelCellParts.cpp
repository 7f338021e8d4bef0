// The level cells' shared reading of the catalogue and the progress.
#include "menus/levelcells/LevelCellParts.h"

#include <string>

#include "driving/level/LevelsDataManagers.h"
#include "garage/GarageManager.h"

namespace level_cells {
namespace {

// Gives the level cells bounds-checked access to the catalogue, works out a mission's state from
// the player's progress, and fills widgets that may be absent. Positions outside a list give a
// null level, which callers test before going on.
template <typename LevelKind>
std::shared_ptr<LevelKind> At(const std::vector<std::shared_ptr<LevelKind>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

std::shared_ptr<MissionLevel> MissionAt(int index) {
    if (!LevelsDataManagers::Instance) return nullptr;
    return At(LevelsDataManagers::Instance->catalogue.missions, index);
}

std::shared_ptr<AdventureLevel> AdventureAt(int index) {
    if (!LevelsDataManagers::Instance) return nullptr;
    return At(LevelsDataManagers::Instance->catalogue.adventures, index);
}

// Uses the progress manager unchecked, so call it only after MissionAt has returned a level, as
// FillMissionParts does.
MissionState MissionStateAt(int index) {
    // If the last finished index is 4, next is 5: positions 0 to 4 are finished, 5 is next and 6
    // onward are locked.
    const int next = LevelsDataManagers::Instance->GetLastLevelIsDoneIndex(LevelType::mission) + 1;
    if (index < next) return MissionState::Finished;
    return index > next ? MissionState::Locked : MissionState::Next;
}

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void ShowBanner(engine::ui::Image* banner, const Level& level) {
    if (banner && !level.baner.empty()) banner->SetSprite(level.baner);
}

void ShowCarIcon(engine::ui::Image* icon, int carID) {
    if (!icon) return;
    std::string sprite = GarageManager::Instance ? GarageManager::Instance->GetCarIcon(carID) : "";
    // Emptiness is tested before the string is moved away below.
    icon->SetEnabled(!sprite.empty());
    icon->SetSprite(std::move(sprite));
}

}  // namespace level_cells
