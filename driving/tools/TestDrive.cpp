// Headless test drives.
#include "driving/tools/TestDrive.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "driving/car/Car.h"
#include "driving/car/CarTemplates.h"
#include "driving/control/ScriptedPedals.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/LevelModeSection.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelSections.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/level/StoryBook.h"
#include "driving/run/LevelHandlerTestDrive.h"
#include "driving/tutorial/TutorialGameplay.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "garage/CarServerTables.h"

using engine::data::DataFileError;

namespace TestDrive {
namespace {

std::string_view CauseName(CauseOfLoss cause) {
    switch (cause) {
        case CauseOfLoss::DeadDriver:
            return "DeadDriver";
        case CauseOfLoss::DeadPasanger:
            return "DeadPasanger";
        case CauseOfLoss::FailBar:
            return "FailBar";
        case CauseOfLoss::OutOfFuel:
            return "OutOfFuel";
    }
    return "unknown";
}

constexpr CauseOfLoss kCauses[] = {CauseOfLoss::DeadDriver, CauseOfLoss::DeadPasanger,
                                   CauseOfLoss::FailBar, CauseOfLoss::OutOfFuel};

/// The cause the stop panel of the level shows: the modes keep it nowhere else.
std::optional<CauseOfLoss> ShownCause() {
    const UIManagerLevel* screen = UIManagerLevel::Instance.Get();
    const engine::ui::Text* status = screen ? screen->_DoneStutusTxt_StopPanel.Get() : nullptr;
    if (!status) return std::nullopt;
    for (const CauseOfLoss cause : kCauses)
        if (status->text() == UIManagerLevel::LossStatusText(cause)) return cause;
    return std::nullopt;
}

/// Asks the engine to quit once the run has ended and its stop panel is filled, so a headless
/// drive ends by itself where the player would read the panel.
class QuitWhenRunOver : public engine::Component {
public:
    void Update() override {
        const LevelHandler* run = LevelHandler::Instance.Get();
        if (!run || !run->IsGamePlayEnded) return;
        const UIManagerLevel* screen = UIManagerLevel::Instance.Get();
        if (!screen || screen->isStopPanelShowed()) engine().Quit();
    }
};

/// The scene to load: a registered name, or the scene of a level file (registered if new).
std::string SceneOf(engine::Engine& engine, const std::string& level) {
    if (!std::filesystem::is_regular_file(level)) {
        if (engine.sceneRegistry().IndexOf(level) < 0)
            throw std::invalid_argument("no level scene or file named '" + level + "'");
        return level;
    }
    LevelFile file = LoadLevelFile(level, LevelSections::Of(engine));
    const std::string scene = file.sceneName;
    const LevelFile* registered = LevelScenes::Find(engine, scene);
    if (engine.sceneRegistry().IndexOf(scene) < 0) {
        LevelScenes::Register(engine, std::move(file));
    } else if (!registered || std::filesystem::weakly_canonical(registered->source) !=
                                  std::filesystem::weakly_canonical(level)) {
        throw std::invalid_argument(level + ": sceneName '" + scene +
                                    "' is already a scene of the game");
    }
    return scene;
}

/// The car named `carName`, else the car the level's mode names, else the registered car with
/// the lowest carID.
const CarTemplateDef& CarFor(engine::Engine& engine, const std::string& scene,
                             const std::string& carName) {
    const auto& cars = CarTemplates::Registered(engine);
    if (cars.empty()) throw std::logic_error("no car templates are registered");
    if (!carName.empty()) {
        const auto named = std::find_if(cars.begin(), cars.end(),
                                        [&](const auto& car) { return car->carName == carName; });
        if (named == cars.end()) throw std::invalid_argument("no car named '" + carName + "'");
        return **named;
    }
    if (const LevelFile* level = LevelScenes::Find(engine, scene)) {
        const std::string wanted = LevelModeSection::StartingCar(*level);
        if (!wanted.empty()) {
            const auto named = std::find_if(
                cars.begin(), cars.end(), [&](const auto& car) { return car->carName == wanted; });
            if (named == cars.end())
                throw DataFileError(level->source + ": mode.car: no car named '" + wanted + "'");
            return **named;
        }
    }
    return **std::min_element(cars.begin(), cars.end(),
                              [](const auto& a, const auto& b) { return a->carID < b->carID; });
}

/// The scene's catalogue level, completed from the kept server rows and selected as the level
/// menu does, so that it pays the server's amounts and its progress is kept; a scene outside
/// the catalogue runs as a level of no type, which pays and saves nothing.
std::shared_ptr<Level> LevelToRun(const std::string& scene) {
    if (LevelsDataManagers* progress = LevelsDataManagers::Instance.Get()) {
        if (const DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get())
            progress->catalogue.ApplyServerConfig(*save);
        if (std::shared_ptr<Level> listed = progress->CatalogueLevel(scene)) return listed;
    }
    auto unlisted = std::make_shared<Level>();
    unlisted->SceneName = scene;
    unlisted->levelType = LevelType::None;
    return unlisted;
}

}  // namespace

void Start(engine::Engine& engine, const std::string& level, Pedals pedals, bool quitWhenOver,
           const std::string& carName) {
    GameManager* root = GameManager::Instance.Get();
    if (!root) throw std::logic_error("a test drive needs the root object of the boot scene");
    const std::shared_ptr<Level> run = LevelToRun(SceneOf(engine, level));
    root->selectedLevel = run;
    // As the level menu selects: a mission comes with its in-level story, unless a script drives,
    // which cannot read it and would wait at its first line for ever.
    const bool scripted = pedals.right || pedals.left || pedals.skilled;
    root->selectedStoryLevel = run->levelType == LevelType::mission && !scripted
                                   ? StoryBook::Of(engine).GetStoryLevel(run->levelID)
                                   : StoryLevel{};
    root->isEventLevel = false;
    if (const DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get())
        CarServerTables::Stored(*save).ApplyTo(CarTemplates::Registered(engine));
    const CarTemplateDef& car = CarFor(engine, run->SceneName, carName);
    root->selectedCarTemplate = engine.templates().Find(car.templateName);
    root->selectedCarData = CarData{};
    root->selectedCarData.CID = car.carID;
    engine.LoadScene(run->SceneName);
    // Nor the air-rotation lesson: a script drives to measure the level and its car, and the
    // lesson stops the physics for seconds and leaves the car's rotation and mounts changed.
    if (scripted)
        if (TutorialGameplay* lesson = TutorialGameplay::Instance.Get()) lesson->SetZonesActive(false);
    auto& script = engine.CreateObject("Scripted pedals").AddComponent<ScriptedPedals>();
    script.holdRight = pedals.right;
    script.holdLeft = pedals.left;
    script.skilled = pedals.skilled;
    if (quitWhenOver) script.gameObject().AddComponent<QuitWhenRunOver>();
}

std::string Outcome() {
    const LevelHandler* run = LevelHandler::Instance.Get();
    if (!run) return "no level running";
    // Only a test drive keeps the cause and the flips; the modes show the cause on their panel.
    const auto* drive = dynamic_cast<const LevelHandlerTestDrive*>(run);
    const std::optional<CauseOfLoss> cause = drive && drive->lossCause ? drive->lossCause : ShownCause();
    std::string line = run->__isDone                  ? "finished"
                       : run->IsGamePlayEnded && cause ? "lost (" + std::string(CauseName(*cause)) + ")"
                       : run->IsGamePlayEnded          ? "lost"
                                                       : "still running";
    const int distance = run->carCS ? run->carCS->RecordedDistanceInLevel() : 0;
    line +=
        "; distance " + std::to_string(distance) + " of " + std::to_string(run->allRoadDoistance);
    if (run->carCS && run->carCS->bakSpace > 0.0f)
        line += "; fuel " + std::to_string(static_cast<int>(
                                100.0f * run->carCS->bakSpace_Value / run->carCS->bakSpace)) + "%";
    if (drive) line += "; flips " + std::to_string(drive->flips);
    line += "; coins " + std::to_string(run->ReceiveCoinsRoad);
    return line;
}

}  // namespace TestDrive
