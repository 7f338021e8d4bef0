// Shared fixture of the driving tests: a headless engine with physics, the game's car files,
// the root object's services, a level scene built from an in-code track, exact physics steps
// and pedals through the input manager.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarChildObjects.h"
#include "driving/car/CarTemplates.h"
#include "driving/car/CheckOnGroud.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/hud/ConsumableItemUIGamePlay.h"
#include "driving/hud/LevelGauges.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/DrivingLooks.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelSections.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/run/LevelHandlerTestDrive.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Clock.h"
#include "tests/support/HeadlessEngine.h"

namespace driving_test {

inline const std::filesystem::path kData = JADDE_DATA_DIR;

/// A fuel gauge that remembers what the car told it.
class RecordingFuelGauge : public FuelIndicator {
public:
    void ShowEmergencyBakDialog() override { warningShown = true; }
    void HideEmergencyBakDialog() override { warningShown = false; }
    void UpdateBakFuelUI(float ratio) override { lastRatio = ratio; }

    bool warningShown = false;
    float lastRatio = -1.0f;
};

/// An in-level consumable button that remembers whether use was allowed.
class RecordingConsumableButton : public ConsumableItemUIGamePlay {
public:
    void setAllowForCanUse(bool allow) override { allowed = allow; }

    std::optional<bool> allowed;
};

/// A flat track from x = -50 to 400 at height 0.
inline std::vector<engine::Vector2> FlatTrack() { return {{-50, 0}, {400, 0}}; }

/// A straight slope through the start point: `degrees` > 0 rises toward +x.
inline std::vector<engine::Vector2> Slope(float degrees) {
    const float rise = std::tan(degrees * 3.14159265f / 180.0f);
    return {{-60, -60 * rise}, {60, 60 * rise}};
}

class DrivingTest : public test_support::HeadlessEngineTest {
protected:
    DrivingTest() {
        engine().AddModule(std::make_unique<engine::PhysicsWorld>());
        // As the game does before its first scene; one set serves every test of the run.
        static const bool looksLoaded = (DrivingLooks::Load(kData), true);
        (void)looksLoaded;
        CarTemplates::RegisterFolder(engine(), kData / "cars");
        auto& root = engine().CreateObject("GameManager");
        DataSaving::DataManager::Instance = &root.AddComponent<DataSaving::DataManager>();
        LevelsDataManagers::Instance = &root.AddComponent<LevelsDataManagers>();
        game = &root.AddComponent<GameManager>();
    }

    /// The level of `chain` with the start above the origin and the end at `endX`;
    /// its scene is loaded with `carName`. `withFuelGauge` puts an in-level screen with a fuel
    /// gauge and the three consumable buttons in the scene, without which the car burns no fuel.
    Car& Drive(std::vector<engine::Vector2> chain, const std::string& carName = "Taxi",
               bool withFuelGauge = false, float endX = 300.0f) {
        LevelFile level;
        level.sceneName = "Track " + std::to_string(++trackCount_);
        level.start = {0.0f, 2.5f};  // above any slope through the origin
        level.end = {endX, 0.0f};
        level._coinForAirTimeUnit = {5, 10, 20};
        level._coinForFlip = 25;
        level._xpForFlip = 10;
        level.tracks.push_back({std::move(chain), "FarmGround", 1.0f, 0.0f, -100.0f, {}, {}});
        if (sections) ReadSections(*sections, level);
        const bool gauge = withFuelGauge;
        engine().sceneRegistry().Register(level.sceneName, [level, gauge, this](engine::Engine& e) {
            if (gauge) {
                auto& screenObject = e.CreateObject("UI");
                auto& screen = screenObject.AddComponent<UIManagerLevel>();
                UIManagerLevel::Instance = &screen;
                fuelGauge = &screenObject.AddComponent<RecordingFuelGauge>();
                screen.fuelIndicator = fuelGauge;
                consumableButtons.clear();
                for (const char* name : {"Nitro_UI", "Emergency_Fuel_UI", "Rope_Bar_UI"})
                    consumableButtons.push_back(
                        &e.CreateObject(name).AddComponent<RecordingConsumableButton>());
            }
            LevelScenes::Build(e, level);
        });
        auto run = std::make_shared<Level>();
        run->SceneName = level.sceneName;
        game->selectedLevel = run;
        game->selectedCarTemplate = engine().templates().Find(carName);
        engine().LoadScene(level.sceneName);
        return *LevelHandler::Instance->carCS;
    }

    /// Reads level sections by key into the level as its file's are read when it loads, unknown
    /// keys refused.
    void ReadSections(const nlohmann::json& json, LevelFile& level) {
        const auto data = engine::data::DataFile::Parse(json.dump(), level.source);
        ReadLevelSections(data.Top(), LevelSections::Of(engine()), level);
        data.RejectUnreadKeys();
    }

    LevelHandlerTestDrive& level() {
        return dynamic_cast<LevelHandlerTestDrive&>(*LevelHandler::Instance);
    }
    InputSystemGamePlayManager& pedals() { return *InputSystemGamePlayManager::Instance; }

    /// Opens the pedal gate at once, as the controller does two seconds into the scene.
    void OpenPedals() { pedals().SetCanUseInput(true, 0.0f); }

    /// Runs frames of 1/61 s until exactly `count` more physics steps of 0.02 s have run.
    /// Runs frames until `count` physics steps have run, or the game stands still (a stop panel
    /// freezes it at time scale 0).
    void Steps(int count) {
        const auto target = engine().clock().fixedStepCount + count;
        while (engine().clock().fixedStepCount < target && engine().clock().timeScale > 0.0f)
            engine().Tick(1.0 / 61);
    }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

    GameManager* game = nullptr;
    RecordingFuelGauge* fuelGauge = nullptr;
    std::vector<RecordingConsumableButton*> consumableButtons;
    /// Level sections ("props"...) of the next Drive; none by default.
    std::shared_ptr<const nlohmann::json> sections;

private:
    int trackCount_ = 0;
};

}  // namespace driving_test
