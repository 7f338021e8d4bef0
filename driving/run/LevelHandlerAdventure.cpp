// The adventure run.
#include "driving/run/LevelHandlerAdventure.h"

#include "core/AdventureAudioManager.h"
#include "driving/car/Car.h"
#include "driving/hud/MiniMapAdventure.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/pickups/CoinBox.h"
#include "driving/run/RegularRunStart.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"

// Runs an adventure level on top of the base run. Awake lets the base set up first, then casts
// __level, which PrepareCoinBoxes needs for its amounts. Progress lives in the record returned by
// Record(): RCB counts the coin boxes taken and doubles as the index of the next one, while lRD
// holds the best distance. Pausing goes through SetLevelData, so a new best is in the record
// before the base pause runs.
void LevelHandlerAdventure::Awake() {
    Instance = this;
    levelType = LevelType::adventure;
    LevelHandler::Awake();
    _level = std::dynamic_pointer_cast<AdventureLevel>(__level);
    PrepareCoinBoxes();
    // Keeps the best from before this run, because SetLevelData overwrites lRD during it.
    if (const AdventureLevelData* record = Record()) _lastRecordPos = record->lRD;
}

// Amounts grow by position: base 100 and rate 50 give 100, 150, 200. With RCB at 2, children 0 and
// 1 are hidden. A child without a CoinBox still uses up an index, in step with CoinBoxCount, which
// counts children too.
void LevelHandlerAdventure::PrepareCoinBoxes() {
    if (!_CoinBoxParent) return;
    const int base = _level ? _level->baseAmountFirstCoinBox : 0;
    const int rate = _level ? _level->rateOfCoinBoxToAdd : 0;
    const int taken = Record() ? Record()->RCB : 0;
    int i = 0;
    for (engine::Transform* child : _CoinBoxParent->transform().children()) {
        if (auto* box = child->gameObject().GetComponent<CoinBox>()) box->amount = base + i * rate;
        if (i < taken) child->gameObject().SetActive(false);
        ++i;
    }
}

void LevelHandlerAdventure::Start() {
    LevelHandler::Start();
    StartRunRegular(*this);
    // Must be set before ShowNextCoinBox, which returns at once without a mini-map.
    miniMapAdventure = MiniMapAdventure::Instance;
    if (Record() && Record()->RCB < CoinBoxCount()) ShowNextCoinBox();
}

void LevelHandlerAdventure::ReciveCoinBox(int coinAmount) {
    AdventureLevelData* record = Record();
    // The cap keeps RCB within the child count; raising it before ShowNextCoinBox makes the map
    // point at the following box.
    if (record && record->RCB < CoinBoxCount()) ++record->RCB;
    Addcoin(coinAmount, "CoinBox", GetLevelTypeAndLevelIDForAnalytics());
    _allCoinBoxsAmountRecived += coinAmount;
    AllCoinsForShowing += coinAmount;
    ShowNextCoinBox();
}

void LevelHandlerAdventure::ShowNextCoinBox() const {
    const AdventureLevelData* record = Record();
    if (!miniMapAdventure || !record || !_CoinBoxParent) return;
    if (record->RCB >= CoinBoxCount()) {
        miniMapAdventure->DoneCoinBoxs();
        return;
    }
    // RCB is below the child count here, so the index exists.
    const engine::Transform& next =
        _CoinBoxParent->transform().GetChild(static_cast<std::size_t>(record->RCB));
    miniMapAdventure->setNextCoinBoxDistance(static_cast<int>(next.position().x));
}

void LevelHandlerAdventure::SetLevelData() {
    AdventureLevelData* record = Record();
    if (!_level || !record || !carCS) return;
    const int rec = carCS->RecordedDistanceInLevel();
    if (record->lRD <= 0) {
        isFirstRecord = true;
    } else if (record->lRD < rec) {
        isNewRecord = true;
    } else {
        return;
    }
    // Only the gain is added: a best of 300 beaten by 450 adds 150. This has to precede the write
    // to lRD.
    if (LevelsDataManagers::Instance)
        LevelsDataManagers::Instance->AdventureDistance += rec - record->lRD;
    record->lRD = rec;
    record->lRC = carCS->carID;
    engine::platform::Services::GameAnalytics().DesignEvent("CarsInLevel:" + carCS->carName +
                                                                ":NewRecordAdventure:Level " +
                                                                std::to_string(_level->levelID + 1),
                                                            static_cast<double>(rec));
}

void LevelHandlerAdventure::Loss(CauseOfLoss cause) {
    // Stands ahead of the payment, so a second loss cannot pay the doubling again.
    if (IsGamePlayEnded) return;
    if (IsAdZarb2Watched())
        Addcoin(ReceiveCoinsRoad, "RoadX2", GetLevelTypeAndLevelIDForAnalytics());
    if (auto* music = dynamic_cast<AdventureAudioManager*>(AudioManager::Instance.Get()))
        music->StopMusicLerp();
    LevelHandler::Loss(cause);
}

void LevelHandlerAdventure::PauseGamePlay() {
    SetLevelData();
    LevelHandler::PauseGamePlay();
}

// Null without a level or when its data is of another kind; callers test for it.
AdventureLevelData* LevelHandlerAdventure::Record() const {
    return __level ? dynamic_cast<AdventureLevelData*>(__level->levelData.get()) : nullptr;
}

int LevelHandlerAdventure::CoinBoxCount() const {
    return _CoinBoxParent ? static_cast<int>(_CoinBoxParent->transform().childCount()) : 0;
}
