// The level run: wake-up, scoring, finish, loss, pause and their saves and analytics.
#include "driving/run/LevelHandler.h"

#include <algorithm>

#include "backend/MyGameAnalytics.h"
#include "core/AdventureAudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/LayerSorting.h"
#include "core/LogService.h"
#include "core/MissionAudioManager.h"
#include "core/Texts.h"
#include "driving/car/Car.h"
#include "driving/car/CarSoundSystem.h"
#include "driving/car/Character.h"
#include "driving/car/CharacterTemplates.h"
#include "driving/car/CarTemplates.h"
#include "driving/control/InputSystemGamePlayManager.h"
#include "driving/hud/UIManagerLevel.h"
#include "driving/level/CameraManager.h"
#include "driving/level/LevelModeSection.h"
#include "driving/level/LevelScenes.h"
#include "driving/level/LevelTypeName.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/pickups/GemCollectableGamePlay.h"
#include "driving/tools/ScreenShotSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/time/Clock.h"

namespace {

using engine::platform::ProgressionStatus;

/// Time scale from the finish or loss until the stop panel freezes the game.
constexpr float kEndTimeScale = 0.5f;
/// Seconds of game time before the pedals open.
constexpr float kPedalDelay = 2.0f;

engine::platform::GameAnalyticsService& Analytics() {
    return engine::platform::Services::GameAnalytics();
}

// The reason sent with the Fail event. Driver and passenger deaths share one name, so analytics
// cannot tell them apart.
std::string_view CauseName(CauseOfLoss cause) {
    switch (cause) {
        case CauseOfLoss::DeadDriver:
        case CauseOfLoss::DeadPasanger:
            return "Dead";
        case CauseOfLoss::FailBar:
            return "FailBar";
        case CauseOfLoss::OutOfFuel:
            return "OutOfFuel";
    }
    // Reached only by a value outside the enum, since each named cause returns above.
    return "Dead";
}

// Null when there is no level UI, so callers test it before use.
UIManagerLevel* Screen() { return UIManagerLevel::Instance.Get(); }

}  // namespace

bool LevelHandler::IsEventLevel() const {
    return GameManager::Instance && GameManager::Instance->isEventLevel;
}

// --- Wake-up ------------------------------------------------------------------------------------

void LevelHandler::Awake() {
    // The time scale is global and outlives a level: a finish or loss leaves it at 0.5 and a pause
    // at 0, so each level starts by putting it back to 1.
    engine::Time::SetTimeScale(1.0f);
    engine().SetTargetFrameRate(61);
    // A step of 0.02 seconds gives 50 physics steps per second of game time.
    engine::Time::SetFixedDeltaTime(0.02f);
    engine().SetVSync(false);
    if (__startPoint) startPointX = __startPoint->transform().position().x;
    GameManager* root = GameManager::Instance.Get();
    if (root) {
        // Scoring methods raise events and these bindings pass them on to the wallet. Without a
        // GameManager nothing is bound, and the events change no wallet.
        _walletBindings.push_back(OnAddXP.Subscribe([root](int xp) { root->AddXP(xp); }));
        _walletBindings.push_back(
            OnAddCoin.Subscribe([root](int amount, std::string_view type, std::string_view id) {
                root->AddCoin(amount, type, id);
            }));
        _walletBindings.push_back(
            OnAddGem.Subscribe([root](int amount, std::string_view type, std::string_view id) {
                root->AddGem(amount, type, id);
            }));
        _walletBindings.push_back(OnAddFlip.Subscribe([root] { root->AddFlip(); }));
        _walletBindings.push_back(OnAddAirTime.Subscribe([root](float t) { root->AddAirTime(t); }));
    }
    if (__endPoint) endPointX = __endPoint->transform().position().x;
    // Whole units along x, with the fraction dropped: a start at 10.5 and an end at 250 give 239.
    // Loss and the consumable events measure the driven distance against it.
    allRoadDoistance = static_cast<int>(endPointX - startPointX);
    if (root) __level = root->selectedLevel;
    __cameraManager = CameraManager::Instance;
    if (root) {
        // The display totals start from the wallet and are then counted separately, because road
        // coins reach the wallet only when SaveRoadCoins runs.
        AllCoinsForShowing = root->Coins;
        AllGemsForShowing = root->Gems;
    }
    if (__level) {
        levelType = __level->levelType;
        std::shared_ptr<LevelData> record;
        if (LevelsDataManagers* progress = LevelsDataManagers::Instance.Get()) {
            // An existing record is reused. A new one is made only for a typed level outside
            // events, and only then does the level count as opened for the first time.
            record = progress->GetLevelData(__level->levelID, levelType);
            // A level of no type (a level file outside the catalogue) keeps no progress.
            if (!record && levelType != LevelType::None && !IsEventLevel()) {
                record = progress->InitNewLevelData(__level->levelID, levelType);
                __isFirstOpenedLevel = record != nullptr;
            }
        }
        // Assigned even when null, so a record from an earlier visit does not stay on the level
        // object. LoadGems reads it, so this has to come before InitalizeLevel.
        __level->levelData = record;
        if (record) IsPrevPlayDoneLevel = record->D == 1;
    }
    InitalizeLevel();
    // Sent last, because the label is built from the level and type set above.
    Analytics().ProgressionEvent(ProgressionStatus::Start, GetLevelTypeAndLevelIDForAnalytics());
}

// The order matters: the driver is seated in the car that CreateCar made.
void LevelHandler::InitalizeLevel() {
    CreateCar();
    CreateDriver();
    LoadGems();
}

namespace {

/// The car the garage chose, or, while nothing has chosen one (the first run from the boot),
/// the car the level's mode starts with.
engine::Template CarToBuild(engine::Engine& engine, const GameManager& root) {
    // The garage's choice wins. With neither a choice nor a selected level, this returns the empty
    // template and CreateCar builds nothing.
    if (root.selectedCarTemplate || !root.selectedLevel) return root.selectedCarTemplate;
    const LevelFile* level = LevelScenes::Find(engine, root.selectedLevel->SceneName);
    if (!level) return {};
    // The level file names a car by carName while templates are found by templateName, so the
    // registered cars are searched to get from one to the other. No match gives an empty template.
    const std::string wanted = LevelModeSection::StartingCar(*level);
    for (const auto& known : CarTemplates::Registered(engine))
        if (known->carName == wanted) return engine.templates().Find(known->templateName);
    return {};
}

}  // namespace

// Leaves carCS empty when there is no GameManager, template or Car component; the rest of the run
// checks for that.
void LevelHandler::CreateCar() {
    GameManager* root = GameManager::Instance.Get();
    if (!root) return;
    const engine::Template chosen = CarToBuild(engine(), *root);
    if (!chosen) return;
    car = &engine().Instantiate(chosen);
    carCS = car->GetComponent<Car>();
    if (!carCS) return;
    const engine::Vector3 start =
        __startPoint ? __startPoint->transform().position() : engine::Vector3{};
    carCS->SetPosition({start.x, start.y});
    carCS->InitializeCar(root->selectedCarData);
    LayerSorting::AddCar(*carCS, 0);
    // The car is created braked and without control, so it stands at the start point instead of
    // rolling away.
    carCS->SetCanControlCar(false);
    carCS->Brake();
}

void LevelHandler::CreateDriver() {
    GameManager* root = GameManager::Instance.Get();
    if (!root || !carCS) return;
    // A selection without a driver (a test drive, a fresh start) still seats somebody.
    const engine::Template driver = root->selectedDriverTemplate
                                        ? root->selectedDriverTemplate
                                        : CharacterTemplates::DefaultDriver(engine());
    if (!driver) return;
    // Driver stays empty if the template has no Character; the end photo and LoseFallenCar then
    // skip it.
    Driver = engine().Instantiate(driver).GetComponent<Character>();
    if (Driver) carCS->addDriver(*Driver);
}

void LevelHandler::LoadGems() {
    // Event levels keep no record of collected gems, so there all gems stay in place.
    if (IsEventLevel() || !_gemsParent || !__level || !__level->levelData) return;
    const std::vector<int>& collected = __level->levelData->rgI;
    for (engine::Transform* child : _gemsParent->transform().children()) {
        const auto* gem = child->gameObject().GetComponent<GemCollectableGamePlay>();
        // Gems are matched by the ID that AddGem stored, so one taken in an earlier run is
        // switched off and cannot be earned again.
        if (gem && std::find(collected.begin(), collected.end(), gem->ID) != collected.end())
            child->gameObject().SetActive(false);
    }
}

void LevelHandler::Start() {
    // The camera needs the car's body, which exists because Awake has already built the car.
    if (CameraManager::Instance && carCS)
        CameraManager::Instance->InitCamera(&carCS->GetRigidbody());
    if (InputSystemGamePlayManager::Instance)
        InputSystemGamePlayManager::Instance->SetCanUseInput(true, kPedalDelay);
}

void LevelHandler::OnDestroy() {
    // Another handler may already hold the slot, so only this one's own entry is cleared.
    if (Instance.Get() == this) Instance.Reset();
}

// --- Running ------------------------------------------------------------------------------------

void LevelHandler::setIsGamePlayRun(bool value) {
    // Once IsGamePlayEnded is set this does nothing. EndLevel and Loss therefore call it with
    // false before they set the flag; in the other order the timer would not stop and the play
    // time would not be sent.
    if (value == IsGamePlayRun || IsGamePlayEnded) return;
    IsGamePlayRun = false;
    // Loss clears this flag first, so ending a lost run skips the start guide and the music
    // change, while IsGamePlayRun still becomes false on the line above.
    if (__canRunGameplay) {
        if (Screen()) Screen()->HideStartGuide();
        IsGamePlayRun = value;
        if (TypeName() == "LevelHandlerAdventure") {
            if (auto* music = dynamic_cast<AdventureAudioManager*>(AudioManager::Instance.Get()))
                music->IncreaseBackgroundMusic();
        } else if (MissionAudioManager* music = MissionAudioManager::Current()) {
            music->IncreaseBackgroundMusic();
        }
    }
    if (value) {
        Analytics().StartTimer(GAMEPLAY_TIME_KEY);
        return;
    }
    // The timer counts milliseconds; the event carries seconds.
    const auto seconds = Analytics().StopTimer(GAMEPLAY_TIME_KEY) / 1000;
    const std::string carName = carCS ? carCS->carName : std::string();
    Analytics().DesignEvent("GameplayTime:" + std::string(LevelTypeName(levelType)) + " " +
                                LevelNumberText() + ":" + carName,
                            static_cast<double>(seconds));
}

// Flips and air time count only between the start and the end of a run, and not in event levels.
bool LevelHandler::CanScore() const { return IsGamePlayRun && !IsGamePlayEnded && !IsEventLevel(); }

// Three totals rise together: the shown balance, the road coins of the whole run, and the part not
// yet paid into the wallet. SaveRoadCoins clears only the last.
void LevelHandler::EarnRoadCoins(int coins) {
    AllCoinsForShowing += coins;
    ReceiveCoinsRoad += coins;
    ReceiveCoinsRoadVariable += coins;
}

void LevelHandler::AddRoadCoins(int c) {
    if (!IsEventLevel()) EarnRoadCoins(c);
}

void LevelHandler::AddGem(int id, std::string_view itemType) {
    if (IsEventLevel()) return;
    // Remembered by id so that LoadGems hides it next time; it reaches the disk with the next
    // SaveProgress.
    if (__level && __level->levelData) __level->levelData->rgI.push_back(id);
    ++AllGemsForShowing;
    OnAddGem(1, itemType, GetLevelTypeAndLevelIDForAnalytics());
    ++ReceiveGems;
}

void LevelHandler::AddAirTime(float t) {
    if (!CanScore() || _coinForAirTimeUnit.empty())
        return;  // the level loader rejects an empty table
    OnAddAirTime(t);
    // One unit is half a second in the air, and the table holds the reward per unit. With 5
    // entries, 1.7 s gives 3 units and index 2; 10 s gives 20 units, cut to 5, so index 4; 0.3 s
    // gives 0 units, and the clamp lifts -1 to index 0.
    const int units = static_cast<int>(t * 2.0f);
    const int table = static_cast<int>(_coinForAirTimeUnit.size());
    const int index = std::clamp(std::min(units, table) - 1, 0, table - 1);
    EarnRoadCoins(_coinForAirTimeUnit[static_cast<std::size_t>(index)]);
    if (Screen()) Screen()->UpdateCoinResourceViewr(AllCoinsForShowing);
}

void LevelHandler::AddFlip() {
    if (!CanScore()) return;
    OnAddFlip();
    if (Screen()) Screen()->ShowFlipViewr(Texts::Get("flip"));
    EarnRoadCoins(_coinForFlip);
    if (Screen()) Screen()->UpdateCoinResourceViewr(AllCoinsForShowing);
    // The coins stay pending until SaveRoadCoins, but the experience goes out through its event at
    // once.
    AddXP(_xpForFlip);
}

void LevelHandler::AddXP(int x) {
    if (!IsEventLevel()) OnAddXP(x);
}

void LevelHandler::SaveRoadCoins() {
    if (IsEventLevel() || ReceiveCoinsRoadVariable <= 0) return;
    Addcoin(ReceiveCoinsRoadVariable, "Road", GetLevelTypeAndLevelIDForAnalytics());
    // Cleared after paying, so repeated saves do not pay twice: 30 coins paid at a pause and 20
    // earned later give a second payment of 20, not 50.
    ReceiveCoinsRoadVariable = 0;
}

void LevelHandler::Addcoin(int amount, std::string_view itemType, std::string_view itemId) {
    if (!IsEventLevel()) OnAddCoin(amount, itemType, itemId);
}

// --- Finish and loss ----------------------------------------------------------------------------

void LevelHandler::EndLevel() {
    // More than one trigger may report the end; only the first finish or loss counts, and every
    // later call leaves here.
    if (IsGamePlayEnded) return;
    // The road coins, the wallet and the progress reach the disk together, in one sync.
    const DataSaving::DataManager::OneCommit commit;
    if (carCS)
        if (CarSoundSystem* sounds = carCS->soundSystem()) sounds->StopCarEngingSound();
    if (TypeName() != "LevelHandlerAdventure")
        if (MissionAudioManager* music = MissionAudioManager::Current()) {
            music->StopMusicLerp();
            music->PlayEndMissionDialog();
        }
    HideEmergencyFuelDialog();
    engine::Time::SetTimeScale(kEndTimeScale);
    StopCameraFollow();
    TakeEndPhoto();
    // Must come before IsGamePlayEnded is set, or the call would return at once.
    setIsGamePlayRun(false);
    IsGamePlayEnded = true;
    __isDone = true;
    if (carCS) {
        carCS->SetCanControlCar(false);
        carCS->Brake();
        carCS->StopCarSounds();
    }
    if (!IsEventLevel()) SaveRoadCoins();
    // Runs after the road coins are paid and before the wallet is saved and the end menu shown, so
    // wallet changes made in it are included in both.
    EndLevelInChildScript();
    SaveWallet();
    if (Screen()) {
        Screen()->HideGamePlayItems();
        if (__level) Screen()->ShowEndMenu(*__level);
    }
    // Fills in the level data first, so that SaveProgress writes the finished result.
    SetLevelData();
    SaveProgress();
    Analytics().ProgressionEvent(ProgressionStatus::Complete, GetLevelTypeAndLevelIDForAnalytics());
    Analytics().DesignEvent(CarsInLevelEvent("Complete"));
}

void LevelHandler::Loss(CauseOfLoss cause) {
    if (IsGamePlayEnded) return;
    // Batches the saves below until the function returns. It needs a name: an unnamed temporary
    // would end on this very line.
    const DataSaving::DataManager::OneCommit commit;
    HideEmergencyFuelDialog();
    engine::Time::SetTimeScale(kEndTimeScale);
    TakeEndPhoto();
    StopCameraFollow();
    // Cleared before setIsGamePlayRun, so the loss takes its short path and the run cannot be
    // started again.
    __canRunGameplay = false;
    setIsGamePlayRun(false);
    IsGamePlayEnded = true;
    if (carCS) {
        carCS->SetCanControlCar(false);
        carCS->Brake();
        carCS->StopCarSounds();
    }
    if (!IsEventLevel()) {
        // Pending coins are kept on a loss too: the player loses the run, not what was earned on
        // the road.
        SaveRoadCoins();
        SetLevelData();
        SaveProgress();
    }
    if (Screen()) {
        Screen()->HideGamePlayItems();
        if (__level) Screen()->ShowLossMenu(*__level, cause);
    }
    SaveWallet();
    const int driven = carCS ? carCS->Distance() : 0;
    Analytics().ProgressionEvent(
        ProgressionStatus::Fail, GetLevelTypeAndLevelIDForAnalytics(), CauseName(cause),
        KelTools::Math::KelMath::DistanceIn4Pace(driven, allRoadDoistance));
    Analytics().DesignEvent(CarsInLevelEvent("Fail"));
}

void LevelHandler::LoseFallenCar() {
    if (IsGamePlayEnded) return;
    // The car stays in sight as it falls; the driver's death loses the run.
    if (Driver) Driver->Dead();
    // If the driver's death has already ended the run, the check at the top of Loss makes this
    // second call harmless.
    Loss(CauseOfLoss::DeadDriver);
}

// --- Pause --------------------------------------------------------------------------------------

void LevelHandler::PauseGamePlay() {
    const DataSaving::DataManager::OneCommit commit;
    // Paid in before SaveWallet, so quitting from the pause menu keeps the coins earned so far.
    SaveRoadCoins();
    // Stops game time altogether; ResumeGamePlay puts the scale back to 1.
    engine::Time::SetTimeScale(0.0f);
    SaveWallet();
    SaveProgress();
    Analytics().PauseTimer(GAMEPLAY_TIME_KEY);
}

void LevelHandler::ResumeGamePlay() {
    engine::Time::SetTimeScale(1.0f);
    Analytics().ResumeTimer(GAMEPLAY_TIME_KEY);
}

void LevelHandler::OnApplicationPause(bool paused) {
    if (!paused) {
        Analytics().ResumeTimer(GAMEPLAY_TIME_KEY);
        return;
    }
    // The system may end a paused app without another call, so everything earned is written now,
    // in one commit.
    const DataSaving::DataManager::OneCommit commit;
    SaveRoadCoins();
    SetLevelData();
    SaveProgress();
    SaveWallet();
    if (MyGameAnalytics::instance)
        MyGameAnalytics::instance->OnApplicationPauseEvent(std::string(LevelTypeName(levelType)) +
                                                           ":Level " + LevelNumberText());
    Analytics().PauseTimer(GAMEPLAY_TIME_KEY);
    LogService::AddLine("Pause level hanlder");
}

// --- Helpers ------------------------------------------------------------------------------------

void LevelHandler::TakeEndPhoto() const {
    // Skipped without a driver, since the photo is framed on them.
    if (!ScreenShotSystem::Instance || !Driver) return;
    engine::Transform& driver = Driver->transform();
    // A driver without parts of its own is framed itself.
    ScreenShotSystem::Instance->TakePhoto(driver.childCount() > 0 ? driver.GetChild(0) : driver);
}

void LevelHandler::HideEmergencyFuelDialog() const {
    // The fuel warning may be open at the moment the run ends and would otherwise stay over the
    // end menu.
    if (Screen() && Screen()->fuelIndicator) Screen()->fuelIndicator->HideEmergencyBakDialog();
}

void LevelHandler::StopCameraFollow() const {
    if (__cameraManager) __cameraManager->StopFollow();
}

void LevelHandler::SaveProgress() const {
    if (LevelsDataManagers::Instance) LevelsDataManagers::Instance->SaveDatas();
}

void LevelHandler::SaveWallet() const {
    if (GameManager::Instance) GameManager::Instance->SaveItems();
}

std::string LevelHandler::LevelNumberText() const {
    // Level ids start at 0 and the text at 1, so id 4 reads "5"; with no level selected it reads
    // "1".
    return std::to_string((__level ? __level->levelID : 0) + 1);
}

std::string LevelHandler::GetLevelTypeAndLevelIDForAnalytics() const {
    return std::string(LevelTypeName(levelType)) + " " + LevelNumberText();
}

std::string LevelHandler::CarsInLevelEvent(std::string_view status) const {
    // Yields a form such as CarsInLevel:car:Fail:type:Level 5. Here "Level" stands before the
    // number, unlike in GetLevelTypeAndLevelIDForAnalytics, so the two texts are not
    // interchangeable.
    return "CarsInLevel:" + (carCS ? carCS->carName : std::string()) + ":" + std::string(status) +
           ":" + std::string(LevelTypeName(levelType)) + ":Level " + LevelNumberText();
}
