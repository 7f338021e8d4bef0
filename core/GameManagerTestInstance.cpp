// The root object that test scenes use when they start without the boot scene.
#include <memory>

#include "core/GameManager.h"
#include "core/Texts.h"
#include "driving/level/LevelRecords.h"
#include "engine/core/Engine.h"

GameManager& GameManager::CreateInstanceTest() {
    engine::GameObject& root = engine::Engine::Current().CreateObject("GameManager");
    // Inactive, so it never wakes: its Awake would read the store and start the services.
    root.SetActive(false);
    GameManager& manager = root.AddComponent<GameManager>();
    Instance = &manager;
    auto level = std::make_shared<AdventureLevel>();
    level->levelType = LevelType::adventure;
    level->levelID = 0;
    level->levelName = Texts::Get("test_level_name");
    level->isRewaredZarbdar2 = true;
    manager.selectedLevel = level;
    return manager;
}
