// The controller of one level run: builds the car, starts the run on the first pedal press,
// holds the road coins until they are paid, and runs the finish or the loss once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// Why a run was lost.
enum class CauseOfLoss { DeadDriver = 0, DeadPasanger = 1, FailBar = 2, OutOfFuel = 3 };

class Car;
class CameraManager;
class Character;

/// Each level scene carries one mode class derived from this (kept concrete, with empty mode
/// steps, so that code that only needs a controller to exist can make one).
class LevelHandler : public engine::Component {
public:
    engine::Event<int> OnAddXP;
    /// Amount, item type, item id.
    engine::Event<int, std::string_view, std::string_view> OnAddCoin;
    engine::Event<int, std::string_view, std::string_view> OnAddGem;
    engine::Event<> OnAddFlip;
    /// Seconds.
    engine::Event<float> OnAddAirTime;

    /// The finish line was reached in this run.
    bool __isDone = false;
    /// Name of the analytics timer of a run.
    static constexpr std::string_view GAMEPLAY_TIME_KEY = "GamePlay_time_key";
    /// The controller of the current scene; empty outside level scenes.
    static inline engine::Ref<LevelHandler> Instance;

    /// Road length from the start marker to the end marker, whole units.
    int allRoadDoistance = 0;
    engine::Ref<engine::GameObject> car;
    engine::Ref<Character> Driver;
    std::shared_ptr<Level> __level;
    LevelType levelType = LevelType::None;
    /// The intro is over and the run may start.
    bool __canRunGameplay = false;
    /// The player has pressed a pedal after the intro.
    bool IsGamePlayRun = false;
    /// The finish or the loss has run.
    bool IsGamePlayEnded = false;
    engine::Ref<Car> carCS;
    engine::Ref<engine::GameObject> __startPoint;
    engine::Ref<engine::GameObject> __endPoint;
    float startPointX = 0.0f;
    float endPointX = 0.0f;
    engine::Ref<engine::GameObject> _gemsParent;
    /// Coins per half second of air time, by unit; at least one entry.
    std::vector<int> _coinForAirTimeUnit;
    int _coinForFlip = 0;
    int _xpForFlip = 0;
    /// Road coins earned in this run (pickups, flips, air time).
    int ReceiveCoinsRoad = 0;
    /// The road coins not paid yet.
    int ReceiveCoinsRoadVariable = 0;
    int ReceiveGems = 0;
    /// This run created the level's progress record.
    bool __isFirstOpenedLevel = false;
    /// The intro video is playing.
    bool __isFirstShowVideo = false;
    /// What the in-level coin counter shows: the balance once the held coins are paid.
    int AllCoinsForShowing = 0;
    int AllGemsForShowing = 0;
    bool IsPrevPlayDoneLevel = false;
    engine::Ref<CameraManager> __cameraManager;

    bool IsAdZarb2Watched() const { return __level && __level->isRewaredZarbdar2; }
    bool IsEventLevel() const;
    bool CanRunGameplay() const { return __canRunGameplay; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void setIsGamePlayRun(bool value);
    void AddRoadCoins(int c);
    void AddGem(int id, std::string_view itemType);
    /// `t`: airborne seconds of the current jump so far.
    void AddAirTime(float t);
    void AddFlip();
    void AddXP(int x);
    void EndLevel();
    virtual void Loss(CauseOfLoss cause);
    /// The car fell off the road (into a kill zone, past an end, below the floor): its driver
    /// dies, which loses the run with `DeadDriver`. Nothing once the run has ended.
    void LoseFallenCar();
    virtual void PauseGamePlay();
    void ResumeGamePlay();
    /// Pays the held road coins.
    void SaveRoadCoins();
    /// The level type's name, a blank and the level id plus one.
    std::string GetLevelTypeAndLevelIDForAnalytics() const;

protected:
    virtual void InitalizeLevel();
    virtual void LoadGems();
    /// The mode's payments at the finish; none in the base.
    virtual void EndLevelInChildScript() {}
    /// The mode's marks in the level record; none in the base.
    virtual void SetLevelData() {}
    void Addcoin(int amount, std::string_view itemType, std::string_view itemId);

private:
    void CreateCar();
    void CreateDriver();
    /// Adds earned coins to the shown coins and both road counters.
    void EarnRoadCoins(int coins);
    /// True while scoring may earn: the run is on, not ended, not an event level.
    bool CanScore() const;
    /// The photo of the driver's first child, or of the driver when it has none.
    void TakeEndPhoto() const;
    void HideEmergencyFuelDialog() const;
    void StopCameraFollow() const;
    void SaveProgress() const;
    void SaveWallet() const;
    /// "CarsInLevel:{car}:{status}:{type}:Level {n}".
    std::string CarsInLevelEvent(std::string_view status) const;
    std::string LevelNumberText() const;

    std::vector<engine::Subscription> _walletBindings;
};
