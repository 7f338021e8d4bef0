// The garage's life with the main menu: records and server tables at creation, the showroom,
// the queries other parts ask and the start of a run.
#include "garage/GarageManager.h"

#include <algorithm>

#include "ads/KelAdsManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/DebugCanvas.h"
#include "core/GameManager.h"
#include "core/LayerSorting.h"
#include "driving/car/CarTemplates.h"
#include "driving/level/DrivingLayers.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders2D.h"
#include "garage/CarItemInGarage.h"
#include "garage/CarServerTables.h"
#include "garage/CarsDataManager.h"
#include "garage/GarageTexts.h"
#include "garage/Shop.h"
#include "garage/WheelRingsManager.h"
#include "menus/UIPopupManager.h"
#include "menus/carousel/RecyclableScrollNotFixSize.h"

namespace {

/// The showroom stands far below the menu's own camera, one stage every 100 units.
constexpr engine::Vector3 kShowroomPosition{0.0f, -1000.0f, 0.0f};
constexpr float kStageSpacing = 100.0f;
/// Where the car stands on its stage.
constexpr engine::Vector2 kCarOnStage{0.0f, -0.7f};
/// The pictures of the cars.
constexpr int kTextureWidth = 2048;
constexpr int kTextureHeight = 1080;
/// A floor wide enough for any car's bounce.
constexpr engine::Vector2 kFloorSize{20.0f, 1.0f};

/// The lowest point of the car's wheels in the car's space.
float WheelBottom(const CarTemplateDef& def) {
    // With the front wheel at y -0.5 and radius 0.3, and the back at -0.4 and 0.35, the bottoms
    // are -0.8 and -0.75, so the result is -0.8.
    return std::min(def.front.position.y - def.front.radius, def.back.position.y - def.back.radius);
}

}  // namespace

// The order matters: the records must exist before the showroom fits its cars, the stored server
// tables must reach the car definitions before they are read, and the new-car lists walk the
// finished _cars. A later manager takes over Instance from an earlier one.
void GarageManager::Awake() {
    Instance = this;
    CarsDataManager* records = GetComponent<CarsDataManager>();
    if (!records) records = &gameObject().AddComponent<CarsDataManager>();
    // The showroom paints and fits each car from its record before the records' own wake.
    CarsDataManager::Instance = records;
    records->InitializeCarDatas();
    if (const DataSaving::DataManager* save = DataSaving::DataManager::Instance.Get())
        CarServerTables::Stored(*save).ApplyTo(CarTemplates::Registered(engine()));
    BuildShowroom();
    LoadNewCarLists();
}

void GarageManager::BuildShowroom() {
    const auto& defs = CarTemplates::Registered(engine());
    // Sized before the early exits, so CarsCount equals the number of definitions even when no car
    // is built; ByOrder returns null for the empty places.
    _cars.assign(defs.size(), ShowroomCar{});
    if (defs.empty()) return;
    if (!engine().GetModule<engine::PhysicsWorld>()) {
        engine::Log::Warning("GarageManager: no physics world; the showroom stays empty");
        return;
    }
    DrivingLayers::Register();
    engine::GameObject& showroom = engine().CreateObject("Showroom", &transform());
    showroom.transform().SetLocalPosition(kShowroomPosition);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const CarTemplateDef& def = *defs[i];
        // Cars are filed by Order, not by registration place. With five definitions, an Order of 5
        // or a second Order of 2 is refused, and the place left without a car stays empty.
        if (def.Order < 0 || def.Order >= static_cast<int>(_cars.size()) ||
            _cars[static_cast<std::size_t>(def.Order)].car) {
            engine::Log::Error("GarageManager: car " + def.carName + " has catalogue position " +
                               std::to_string(def.Order) + " taken or outside the list; not shown");
            continue;
        }
        engine::GameObject& stageObject =
            engine().CreateObject("Stage " + def.carName, &showroom.transform());
        stageObject.transform().SetLocalPosition({kStageSpacing * static_cast<float>(i), 0, 0});
        auto& stage = stageObject.AddComponent<CarItemInGarage>();

        engine::GameObject& floor = engine().CreateObject("Floor", &stageObject.transform());
        floor.SetLayer(DrivingLayers::Layer(DrivingLayers::kGround));
        // Puts the floor's top at the wheels' lowest point. For a wheel bottom of -0.8 that point
        // is -0.7 - 0.8 = -1.5, and half the floor's height of 1 below it gives a centre at -2.0.
        floor.transform().SetLocalPosition(
            {0.0f, kCarOnStage.y + WheelBottom(def) - kFloorSize.y / 2, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize(kFloorSize);

        Car* car = engine()
                       .Instantiate(engine().templates().Find(def.templateName),
                                    &stageObject.transform())
                       .GetComponent<Car>();
        // The template carries no Car: its place in _cars stays empty, though the stage and floor
        // remain in the scene.
        if (!car) continue;
        car->transform().SetLocalPosition({kCarOnStage.x, kCarOnStage.y, 0.0f});
        stage.car = car;
        // The player's own record is applied to the showroom car, so it stands there with its
        // saved state rather than the bare template's.
        const CarData record = CarsDataManager::Instance->GetCarData(car->carID);
        car->UpgradeItems(record);
        LayerSorting::AddCar(*car, 0);

        ShowroomCar& entry = _cars[static_cast<std::size_t>(def.Order)];
        entry.car = car;
        entry.stage = &stage;
        entry.templateName = def.templateName;
        // Each car has a texture of its own, shared with whoever draws it through GetCarTexture or
        // the info records.
        entry.texture = std::make_shared<engine::render::RenderTexture>(kTextureWidth, kTextureHeight);
        stage.SetTragetTextureToCameras(entry.texture);
        stage.ChangeCamera(false, 0.01);
        // Stages start switched off; SeatDriver later makes the shown one live.
        stage.SetLive(false);
    }
}

void GarageManager::Start() {
    GiveStartingCars();
    if (_recyclableScroll) {
        _listSubscriptions.push_back(_recyclableScroll->onSelectedItemClick.Subscribe(
            [this](int index) { OnSelectedItemClick(index); }));
        _listSubscriptions.push_back(_recyclableScroll->onSelectedItemChanged.Subscribe(
            [this](int index) { OnSelectedItemChanged(index); }));
    }
}

// Saves on the way into the background as well, because mobile systems may end a paused app
// without a quit call.
void GarageManager::OnApplicationPause(bool paused) {
    if (paused && CarsDataManager::Instance) CarsDataManager::Instance->SaveDatas();
}

void GarageManager::OnApplicationQuit() {
    if (CarsDataManager::Instance) CarsDataManager::Instance->SaveDatas();
}

void GarageManager::OnDestroy() {
    for (ShowroomCar& car : _cars) {
        // The cameras let go of the texture before the manager drops its own reference.
        if (car.stage) car.stage->SetTragetTextureToCameras(nullptr);
        car.texture.reset();
    }
    // A newer manager may already have taken Instance; clearing it unconditionally would cut that
    // one off.
    if (Instance.Get() == this) Instance.Reset();
}

void GarageManager::GiveStartingCars() {
    CarsDataManager* records = CarsDataManager::Instance.Get();
    if (!records) return;
    records->AddPurchasedCarData(_firstOpenedCarIdSavari);
    // "At least" rather than equality, so a player who is already past the first freight level
    // still gets this car at the next start.
    if (MissionSwitches() >= LevelManager::FirstBariLevelOpenNumberSwitch()) records->AddPurchasedCarData(_firstOpenedCarIdBari);
}

int GarageManager::MissionSwitches() {
    // Without level data the player counts as having no switches.
    return LevelsDataManagers::Instance ? LevelsDataManagers::Instance->missionSwithchs : 0;
}

// --- Queries ---

int GarageManager::CarsCount() const { return static_cast<int>(_cars.size()); }

// Null covers two cases, an order outside the list and a place whose car was not built, so callers
// need one test.
const GarageManager::ShowroomCar* GarageManager::ByOrder(int order) const {
    if (order < 0 || order >= CarsCount()) return nullptr;
    const ShowroomCar& car = _cars[static_cast<std::size_t>(order)];
    return car.car ? &car : nullptr;
}

GarageManager::ShowroomCar* GarageManager::ByOrder(int order) {
    // The cast is legitimate because this overload is called on a non-const manager; as_const
    // selects the other overload and avoids endless recursion.
    return const_cast<ShowroomCar*>(std::as_const(*this).ByOrder(order));
}

const GarageManager::ShowroomCar* GarageManager::ById(int carId) const {
    for (const ShowroomCar& car : _cars)
        if (car.car && car.car->carID == carId) return &car;
    return nullptr;
}

GarageManager::ShowroomCar* GarageManager::Shown() { return ByOrder(_selectedCarOrderInCsArray); }
const GarageManager::ShowroomCar* GarageManager::Shown() const {
    return ByOrder(_selectedCarOrderInCsArray);
}

int GarageManager::getSelectedCarID() const {
    const ShowroomCar* shown = Shown();
    return shown ? shown->car->carID : -1;
}

// Gives the car standing in the showroom, not a new one; the showroom's scene objects own it.
Car* GarageManager::GetCarCSWithID(int carId) const {
    const ShowroomCar* car = ById(carId);
    return car ? car->car.Get() : nullptr;
}

namespace {

// Searches the registered definitions instead of _cars, so names and templates are found even for
// a car that has no place in the showroom. The registry keeps ownership of the result.
const CarTemplateDef* DefOf(engine::Engine& engine, int carId) {
    for (const auto& def : CarTemplates::Registered(engine))
        if (def->carID == carId) return def.get();
    return nullptr;
}

}  // namespace

std::string GarageManager::GetCarName(int carId) const {
    const CarTemplateDef* def = DefOf(engine(), carId);
    return def ? def->carName : std::string();
}

std::string GarageManager::GetShowingCarName(int carId) const {
    const CarTemplateDef* def = DefOf(engine(), carId);
    return def ? def->carShowName : std::string();
}

std::string GarageManager::GetCarIcon(int carID) const {
    for (const CarIcon& icon : carsIcon)
        if (icon.carId == carID) return icon.sp;
    return {};
}

std::vector<std::pair<int, int>> GarageManager::GetCarsOpendSwitchWithCarIds() const {
    std::vector<std::pair<int, int>> switches;
    // Pairs are (carID, switchToOpenCar) in registration order, including cars the showroom left
    // out.
    for (const auto& def : CarTemplates::Registered(engine()))
        switches.emplace_back(def->carID, def->switchToOpenCar);
    return switches;
}

std::shared_ptr<engine::render::RenderTexture> GarageManager::GetCarTexture(int carId) const {
    const ShowroomCar* car = ById(carId);
    return car ? car->texture : nullptr;
}

engine::Template GarageManager::GetCarTemplateByCarId(int carId) const {
    const CarTemplateDef* def = DefOf(engine(), carId);
    return def ? engine().templates().Find(def->templateName) : engine::Template{};
}

engine::Template GarageManager::GetSelectedCarTemplate() const {
    for (const auto& def : CarTemplates::Registered(engine())) {
        // Uses _selectedCarOrderPurchased, a different member from the order behind Shown, so the
        // car on show and the car of the run can differ.
        if (def->Order != _selectedCarOrderPurchased) continue;
        Log("selected car " + def->carName + " at " + std::to_string(_selectedCarOrderPurchased));
        return engine().templates().Find(def->templateName);
    }
    return {};
}

// --- Start ---

void GarageManager::ReqToStart() {
    Log("req start game");
    GameManager* root = GameManager::Instance.Get();
    // Cleared before each start, so a reward from an earlier attempt does not carry over to this
    // run.
    if (root && root->selectedLevel) root->selectedLevel->isRewaredZarbdar2 = false;
    if (!StartOffersAd() || !UIPopupManager::Instance) return startGame();
    // The popup may answer after this manager is gone, so the callbacks hold a reference they can
    // test instead of a bare this.
    engine::Ref<GarageManager> self(this);
    UIPopupManager::Instance->ShowStartWithADPopup(
        [self] {
            if (self) self->PlayStartAd();
        },
        [self] {
            if (self) self->startGame();
        });
}

void GarageManager::PlayStartAd() {
    engine::Ref<GarageManager> self(this);
    // All three ad outcomes end here and start the run; the flag is true only for a watched ad.
    // After a skipped or failed ad, the run waits for the dialog's button.
    const auto startWithFlag = [self](bool doubled) {
        if (!self) return;
        GameManager* root = GameManager::Instance.Get();
        if (root && root->selectedLevel) root->selectedLevel->isRewaredZarbdar2 = doubled;
        self->startGame();
    };
    KelAdsManager::Instance->ShowRewardAd(
        KelAdsManager::RewardAdReqFrom::StartGame, [startWithFlag] { startWithFlag(true); },
        [startWithFlag] { ShowAdDialog(GarageTexts::AdNotWatched(), [startWithFlag] { startWithFlag(false); }); },
        [startWithFlag] { ShowAdDialog(GarageTexts::AdProblem(), [startWithFlag] { startWithFlag(false); }); });
}

void GarageManager::startGame() {
    Log("start game");
    GameManager* root = GameManager::Instance.Get();
    if (!root) return;
    const ShowroomCar* car = ByOrder(_selectedCarOrderPurchased);
    // The record is fetched at the last moment so the run gets the car's current state. Without a
    // car at that order, the root object keeps its earlier record.
    if (car && CarsDataManager::Instance)
        root->selectedCarData = CarsDataManager::Instance->GetCarData(car->car->carID);
    // Must be reset before GoToLevel, or a mark left by an event would still be set for this run.
    root->isEventLevel = false;
    root->GoToLevel(false);
}

bool GarageManager::AdReady() {
    // An ad button that leads nowhere is worse than none: the shop must be open as well.
    return KelAdsManager::Instance && KelAdsManager::Instance->isRewardAdLoad() && Shop::Instance &&
           Shop::Instance->ShopIsEnable;
}

bool GarageManager::StartOffersAd() const {
    // The switch limit is inclusive: a player exactly at the minimum is offered the ad.
    return AdReady() && MissionSwitches() >= _minSavariSwitchForShowAdInStartBtn;
}

void GarageManager::ShowAdDialog(const GarageTexts::Dialog& dialog, std::function<void()> onButton) {
    if (!UIPopupManager::Instance) {
        // With no popup manager the button's action runs at once; otherwise a failed ad would
        // leave the run unstarted.
        if (onButton) onButton();
        return;
    }
    UIPopupManager::Instance->ShowDialogPublic(
        false, dialog.title, "", dialog.text, dialog.image, dialog.button, "", std::move(onButton),
        "", nullptr, nullptr, UIManager::MainMenus::None, nullptr, true, false,
        TopCanvasMode::Hidden);
}

void GarageManager::Log(const std::string& line) const {
    // One switch silences both outputs, the engine's log and the debug canvas.
    if (!canLog) return;
    engine::Log::Info("GarageManager: " + line);
    DebugCanvas::AddTxt(line);
}
