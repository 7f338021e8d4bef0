// The root object's moves between the main menu and a level, through the scene loader.
#include <string>

#include "core/GameManager.h"
#include "core/MainAudioManager.h"
#include "core/SceneLoader.h"
#include "driving/level/LevelManager.h"
#include "driving/level/StoryManager.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "events/EventManagar.h"
#include "garage/DriverManager.h"
#include "garage/GarageManager.h"

namespace {

void LoadThroughLoader(const std::string& sceneName, bool isEvent) {
    if (!SceneLoader::Instance) {
        engine::Log::Error("GameManager: no scene loader to load \"" + sceneName + "\"");
        return;
    }
    SceneLoader::Instance->InitToLoadScene(sceneName, isEvent);
}

}  // namespace

void GameManager::GoToLevel(bool isEvent) {
    MainAudioManager::StopBackgroundMusic();
    engine::Template car;
    if (isEvent) {
        const EventInfo info = EventManagar::Instance ? EventManagar::Instance->currentEventsInfo
                                                      : EventInfo{};
        std::shared_ptr<Level> level =
            LevelManager::Instance ? LevelManager::Instance->GetLevelIdBySceneName(info.scene_name)
                                   : nullptr;
        // No level of the event's own and no first mission to fall back on: the run does not
        // start and the player stays where the start was pressed.
        if (!level) {
            engine::Log::Error("GameManager: the event's level \"" + info.scene_name +
                               "\" is not in the mission list; the run does not start");
            return;
        }
        selectedLevel = level;
        if (DriverManager::Instance)
            selectedDriverTemplate = DriverManager::Instance->GetDriverTemplateById(info.driver_id);
        if (GarageManager::Instance)
            car = GarageManager::Instance->GetCarTemplateByCarId(selectedCarData.CID);
    } else {
        if (LevelManager::Instance) selectedLevel = LevelManager::Instance->SelectedLevel();
        if (!selectedLevel) {
            engine::Log::Error("GameManager: no level is selected; the run does not start");
            return;
        }
        if (selectedLevel->levelType != LevelType::adventure && StoryManager::Instance)
            selectedStoryLevel = StoryManager::Instance->GetStoryLevel(selectedLevel->levelID);
        else
            selectedStoryLevel = {};
        if (DriverManager::Instance)
            selectedDriverTemplate = DriverManager::Instance->GetSelectedDriverTemplate();
        if (GarageManager::Instance) car = GarageManager::Instance->GetSelectedCarTemplate();
    }
    selectedCarTemplate = car;
    LoadThroughLoader(selectedLevel->SceneName, isEvent);
}

void GameManager::RestartLevel() {
    Log("restart level");
    if (!selectedLevel) {
        engine::Log::Error("GameManager: no level to restart");
        return;
    }
    // The doubled coins were for the run the ad was watched for, not for its replays.
    selectedLevel->isRewaredZarbdar2 = false;
    LoadThroughLoader(selectedLevel->SceneName, false);
}

void GameManager::GoToHomeMenu(bool isEvent) {
    isEventLevel = isEvent;
    // The run is left from a frozen stop panel or the pause menu; the menu runs at full speed.
    engine::Time::SetTimeScale(1.0f);
    LoadThroughLoader(std::string(SceneLoader::kMainMenuScene), false);
}
