// The shared run of taxi and freight missions.
#include "driving/run/LevelHandlerMission.h"

#include "core/AudioManager.h"
#include "core/MissionAudioManager.h"
#include "driving/car/Car.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/hud/TimeLineVideoController.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "driving/level/CameraManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "driving/pickups/CollectableSwitchCollectableGamePlay.h"
#include "driving/run/RegularRunStart.h"
#include "engine/core/GameObject.h"

// Carries a mission from its opening to its payment. A first opening tries the intro clip, then
// the story, and otherwise starts like a replay; each path ends in GiveCarControl, at once or from
// a callback. At the finish EndMission pays rent, reward and doubling, and SetLevelData marks the
// record. Event runs skip the records and these payments.
void LevelHandlerMission::Awake() {
    Instance = this;
    LevelHandler::Awake();
    if (IsEventLevel() || !__level) return;
    if (auto* record = dynamic_cast<MissionLevelData*>(__level->levelData.get()))
        record->MT = ModeMark();
}

void LevelHandlerMission::InitalizeLevel() {
    LevelHandler::InitalizeLevel();
    if (IsEventLevel()) return;
    // For another kind of level the cast gives null, and rents and DoneCoins keep the scene's
    // values.
    if (const auto* mission = dynamic_cast<const MissionLevel*>(__level.get())) {
        rents = mission->rent;
        DoneCoins = mission->reward;
    }
    // Hiding the switch on a replay also stops EndMission from collecting it, since SwitchIsActive
    // reads this same state.
    if (_switchToGetObjectInEndPoint)
        _switchToGetObjectInEndPoint->gameObject().SetActive(!IsPrevPlayDoneLevel);
}

// The clip is tried first and the story only if no clip started. When either starts, Start returns
// early, and control waits for VideoDone or OnStoryDone.
void LevelHandlerMission::Start() {
    AddPassengers();
    LevelHandler::Start();
    // A first opening (never in an event run) plays the intro clip, else tells the story.
    if (__isFirstOpenedLevel && (StartWithVideo() || StartWithStory())) return;
    // Without an intro video or a story a first opening starts like a replay.
    MissionAudioManager::PlayBackgroundMusic();
    StartRunRegular(*this);
    PlayStartDialog();
}

bool LevelHandlerMission::StartWithStory() {
    auto* overlay = dynamic_cast<UIManagerLevelMission*>(UIManagerLevel::Instance.Get());
    const StoryHandlerLevel* story = StoryHandlerLevel::Instance.Get();
    // Everything needed is tested before the camera or music is touched, so a false result leaves
    // Start free to begin a regular run.
    if (!overlay || !story || !story->isSetedStory()) return false;
    if (CameraManager::Instance) CameraManager::Instance->StartWithStory();
    MissionAudioManager::PlayBackgroundMusic();
    overlay->startShowUIWithStory([this] { OnStoryDone(); });
    return true;
}

void LevelHandlerMission::OnStoryDone() {
    if (CameraManager::Instance) CameraManager::Instance->StartFolowCarAfterShowStory();
    GiveCarControl(*this);
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->ShowGamePlayItems();
    PlayStartDialog();
}

void LevelHandlerMission::PlayStartDialog() {
    if (MissionAudioManager* music = MissionAudioManager::Current()) music->PlayStartDialog();
}

bool LevelHandlerMission::StartWithVideo() {
    TimeLineVideoController* video = TimeLineVideoController::instance.Get();
    if (!video) return false;
    // Set ahead of PlayVideo so that it cannot overwrite the clearing done by VideoDone, whenever
    // that callback comes.
    __isFirstShowVideo = true;
    if (!video->PlayVideo([this] { VideoDone(); })) {
        // A clip that cannot play was reported; the mission starts as without one.
        __isFirstShowVideo = false;
        return false;
    }
    // Moved only once the clip has been accepted; a refused clip must leave the camera to the
    // story or the regular start.
    if (CameraManager::Instance) CameraManager::Instance->StartWithStory();
    return true;
}

void LevelHandlerMission::VideoDone() {
    __isFirstShowVideo = false;
    MissionAudioManager::PlayBackgroundMusic();
    if (CameraManager::Instance) CameraManager::Instance->StartFollowCar();
    GiveCarControl(*this);
    if (UIManagerLevel::Instance) UIManagerLevel::Instance->ShowGamePlayItems();
    PlayStartDialog();
}

void LevelHandlerMission::AddPassengers() {
    if (carCS) carCS->addPassengers(passengers);
}

void LevelHandlerMission::DeadPassenger() { Loss(CauseOfLoss::DeadPasanger); }

void LevelHandlerMission::Loss(CauseOfLoss cause) {
    // The base method has its own part in ending the run, but the dialog and the doubling below
    // come before it and must not repeat.
    if (IsGamePlayEnded) return;
    if (!IsEventLevel()) {
        if (MissionAudioManager* music = MissionAudioManager::Current()) {
            music->StopMusicLerp();
            music->playLossDialog(cause);
        }
        if (IsAdZarb2Watched())
            Addcoin(ReceiveCoinsRoad, "RoadX2", GetLevelTypeAndLevelIDForAnalytics());
    }
    LevelHandler::Loss(cause);
}

// With rent 200, reward 500 and 80 road coins, a first finish pays 700, plus 280 if
// IsAdZarb2Watched. A replay pays 200, plus the same 280. The reward itself is not doubled.
void LevelHandlerMission::EndMission() {
    // A level file outside the catalogue is a try-out: it earns nothing.
    if (IsEventLevel() || !dynamic_cast<const MissionLevel*>(__level.get())) return;
    if (SwitchIsActive()) {
        _switchToGetObjectInEndPoint->Collect();
        AudioManager::PlaySound("Collect Switch");
        if (LevelsDataManagers::Instance) ++LevelsDataManagers::Instance->missionSwithchs;
    }
    _rentCoinReceived = rents;
    // Kept in a field as well as paid, so RewardCoin() reports 0 after a replay.
    _rewardCoin = IsPrevPlayDoneLevel ? 0 : DoneCoins;
    const std::string id = GetLevelTypeAndLevelIDForAnalytics();
    if (IsAdZarb2Watched()) Addcoin(ReceiveCoinsRoad + rents, "EndGameX2", id);
    Addcoin(rents + _rewardCoin, "EndGame", id);
}

void LevelHandlerMission::SetLevelData() {
    // Needs __isDone, so a lost run leaves D as it was.
    if (IsEventLevel() || !__isDone || !__level || !__level->levelData) return;
    __level->levelData->D = 1;
}

bool LevelHandlerMission::SwitchIsActive() const {
    return _switchToGetObjectInEndPoint && _switchToGetObjectInEndPoint->gameObject().activeSelf();
}
