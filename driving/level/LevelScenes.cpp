// Building level scenes.
#include "driving/level/LevelScenes.h"

#include <map>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/SceneSoundManagers.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/control/PauseKey.h"
#include "driving/control/PedalButton.h"
#include "driving/control/PedalKeyboard.h"
#include "driving/hud/LevelMenus.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/CameraManager.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/LevelModeSection.h"
#include "driving/level/LevelSections.h"
#include "driving/props/PropLooks.h"
#include "driving/run/ConsumableHandlerGameplay.h"
#include "driving/run/LevelHandlerTestDrive.h"
#include "driving/run/RoadBoundsCheck.h"
#include "driving/tools/ScreenShotSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/DataFileReader.h"
#include "engine/physics/ShapeColliders2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "garage/ConsumablesManager.h"
#include "menus/AllertUI.h"

using engine::data::DataFileReader;

namespace LevelScenes {
namespace {

using engine::GameObject;

constexpr float kCameraFieldOfView = 60.0f;
constexpr const char* kFileSuffix = ".level.json";
constexpr const char* kPhotoFrameSprite = "photo_frame";

/// The levels of the engine's registered level scenes, by scene name.
struct Sources {
    std::map<std::string, std::shared_ptr<const LevelFile>, std::less<>> levels;
};

void AddTrack(engine::Engine& engine, const TrackDef& track) {
    GameObject& ground = engine.CreateObject("Ground");
    ground.SetLayer(DrivingLayers::Layer(DrivingLayers::kGround));
    ground.SetTag(track.tag);
    engine::Collider2DDef def;
    def.material = {track.friction, track.bounciness};
    ground.AddComponent<engine::EdgeCollider2D>(track.chain, def);
    auto& look = ground.AddComponent<engine::render::PolygonRenderer>();
    look.SetGround(track.chain, track.bottom);
    look.SetFillColor(track.fill);
    look.SetEdgeColor(track.edge);
    look.SetEdgeWidth(0.35f);
}

/// A marker post with a flag (green at the start, chequered at the end), behind the cars.
GameObject& AddMarker(engine::Engine& engine, const char* name, engine::Vector2 at,
                      std::string_view look) {
    GameObject& marker = engine.CreateObject(name);
    marker.transform().SetPosition({at.x, at.y, 0.0f});
    PropLooks::Add(marker, look, {1.0f, 1.0f}, -5);
    return marker;
}

/// One pedal in a bottom corner of the input canvas (x anchor 0 = left, 1 = right).
engine::ui::Button& AddPedal(GameObject& canvas, const char* name, const char* sprite,
                             float anchorX, PedalButton::Handler press,
                             PedalButton::Handler release) {
    GameObject& pedal = canvas.engine().CreateObject(name, &canvas.transform());
    auto& rect = pedal.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({anchorX, 0}, {anchorX, 0});
    rect.SetPivot({anchorX, 0});
    rect.SetSizeDelta({150, 190});
    rect.SetAnchoredPosition({anchorX == 0 ? 40.0f : -40.0f, 30});
    pedal.AddComponent<engine::ui::Image>().SetSprite(sprite);
    auto& presses = pedal.AddComponent<PedalButton>();
    presses.onPress = press;
    presses.onRelease = release;
    return pedal.AddComponent<engine::ui::Button>();
}

/// The pedal input: keys, Escape for pause, and the two on-screen pedals (gas on the right).
void AddInput(engine::Engine& engine) {
    GameObject& input = engine.CreateObject("Input");
    auto& canvasRect = input.AddComponent<engine::ui::RectTransform>();
    canvasRect.SetAnchors({0, 0}, {1, 1});
    input.AddComponent<engine::ui::Canvas>().SetSortOrder(10);
    input.AddComponent<engine::ui::CanvasScaler>();
    auto& manager = input.AddComponent<InputSystemGamePlayManager>();
    manager.btn_R = &AddPedal(input, "Gas pedal", "pedal_gas", 1,
                              &InputSystemGamePlayManager::OnRightPedalBtnDown,
                              &InputSystemGamePlayManager::OnRightPedalBtnUp);
    manager.btn_L = &AddPedal(input, "Brake pedal", "pedal_brake", 0,
                              &InputSystemGamePlayManager::OnLeftPedalBtnDown,
                              &InputSystemGamePlayManager::OnLeftPedalBtnUp);
    input.AddComponent<PedalKeyboard>();
    input.AddComponent<PauseKey>();
    engine.CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
}

/// The main camera; made before the level controller, which takes it on waking.
CameraManager& AddCamera(engine::Engine& engine, const LevelFile& level) {
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetProjection(engine::render::Projection::Perspective);
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetBackground(level.sky);
    auto& manager = cameraObject.AddComponent<CameraManager>();
    cameraObject.transform().SetPosition({level.start.x, level.start.y, manager._minZ});
    return manager;
}

/// The end-of-level photo camera; it sleeps until the run ends.
void AddPhotoCamera(engine::Engine& engine, const LevelFile& level) {
    GameObject& cameraObject = engine.CreateObject("Photo Camera");
    cameraObject.transform().SetPosition(
        {level.start.x, level.start.y, ScreenShotSystem::kCameraZ});
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetBackground(level.sky);
    auto& photo = cameraObject.AddComponent<ScreenShotSystem>();
    photo._camera = &camera;
    photo.mockuT2d = engine::render::ImageLibrary::Find(kPhotoFrameSprite);
}

/// Adventure levels have the adventure sound manager, every other level the mission one.
SceneSoundManagers::SceneKind SoundsOf(const LevelFile& level) {
    using SceneSoundManagers::SceneKind;
    const auto* mode = level.SectionOf<LevelModeDef>(LevelModeSection::kKey);
    const bool adventure = mode && mode->kind == LevelModeDef::Kind::Adventure;
    return adventure ? SceneKind::Adventure : SceneKind::Mission;
}

}  // namespace

void Build(engine::Engine& engine, const LevelFile& level) {
    DrivingLayers::Register();
    AllertUI::AddToScene(engine);
    // Made first so it wakes first: the controller and the backdrop ask it for music.
    SceneSoundManagers::Add(engine, SoundsOf(level));
    for (const TrackDef& track : level.tracks) AddTrack(engine, track);
    // Before the controller makes the car, so it checks the car ahead of the car's own updates.
    engine.CreateObject("Road bounds").AddComponent<RoadBoundsCheck>().bounds = BoundsOf(level);
    GameObject& start = AddMarker(engine, "Start point", level.start, PropLooks::kStartMarker);
    GameObject& end = AddMarker(engine, "End point", level.end, PropLooks::kEndMarker);

    AddInput(engine);
    // Before the controller: the car reads the overlay's gauges when the controller makes it.
    // A scene that brings its own overlay keeps it.
    if (!engine.FindObjectOfType<UIManagerLevel>(true)) {
        const GameManager* root = GameManager::Instance.Get();
        LevelMenus::Build(engine, root ? root->selectedLevel.get() : nullptr);
    }
    CameraManager& cameraManager = AddCamera(engine, level);
    AddPhotoCamera(engine, level);

    for (const auto& [key, section] : level.sections) section->Build(engine, level);

    // A mode section makes its own controller; a level without one is a plain test drive.
    LevelHandler* made = engine.FindObjectOfType<LevelHandler>(true);
    LevelHandler& controller =
        made ? *made : engine.CreateObject("Level handler").AddComponent<LevelHandlerTestDrive>();
    controller.__startPoint = &start;
    controller.__endPoint = &end;
    controller._coinForAirTimeUnit = level._coinForAirTimeUnit;
    controller._coinForFlip = level._coinForFlip;
    controller._xpForFlip = level._xpForFlip;

    // A test drive plays no intro of its own, so its camera flies in when given the car.
    cameraManager._startRegularOnInit = !made;
    // The stock the level's consumables read, then the level's own consumables after the
    // overlay, whose consumable buttons they take on waking.
    engine.CreateObject("Consumables Manager").AddComponent<ConsumablesManager>();
    engine.CreateObject("Consumables").AddComponent<ConsumableHandlerGameplay>();
}

void Register(engine::Engine& engine, LevelFile level) {
    auto shared = std::make_shared<const LevelFile>(std::move(level));
    engine.sceneRegistry().Register(shared->sceneName,
                                    [shared](engine::Engine& e) { Build(e, *shared); });
    engine.Registry<Sources>().levels[shared->sceneName] = shared;
}

const LevelFile* Find(engine::Engine& engine, std::string_view sceneName) {
    const auto& levels = engine.Registry<Sources>().levels;
    const auto it = levels.find(sceneName);
    return it == levels.end() ? nullptr : it->second.get();
}

void RegisterFolder(engine::Engine& engine, const std::filesystem::path& folder) {
    const LevelSections& kinds = LevelSections::Of(engine);
    for (const auto& file : DataFileReader::FilesIn(folder, kFileSuffix))
        Register(engine, LoadLevelFile(file, kinds));
}

}  // namespace LevelScenes
