// Choosing and waking the level's mini-map.
#include "driving/hud/MiniMapSelector.h"

#include "driving/run/LevelHandlerAdventure.h"
#include "driving/run/LevelHandlerMission.h"
#include "engine/core/Engine.h"

// Matches the level controller's run-time type to one of two sleeping maps, destroys the other and
// wakes the match. With no controller, or one of another kind, both maps are destroyed and none
// wakes.
void MiniMapSelector::Start() {
    LevelHandler* level = LevelHandler::Instance.Get();
    engine::GameObject* shown = dynamic_cast<LevelHandlerMission*>(level)     ? mission.Get()
                                : dynamic_cast<LevelHandlerAdventure*>(level) ? adventure.Get()
                                                                              : nullptr;
    for (const auto& map : {mission, adventure})
        if (map && map.Get() != shown) engine().Destroy(*map);
    if (shown) shown->SetActive(true);
}
