// The shared run of taxi and freight missions: passengers, the finish-line switch, the rent
// paid on every completion, the reward of the first one and the doubling after a start ad.
#pragma once

#include <vector>

#include "driving/run/LevelHandler.h"

class CollectableSwitchCollectableGamePlay;

class LevelHandlerMission : public LevelHandler {
public:
    /// The switch pickup at the finish line; shown only until the mission is first finished.
    engine::Ref<CollectableSwitchCollectableGamePlay> _switchToGetObjectInEndPoint;
    /// The passengers seated in the car; empty in freight missions.
    std::vector<engine::Ref<Character>> passengers;
    /// Rent of every completion; the scene's value until the selected level's replaces it.
    int rents = 0;
    /// Reward of the first completion; the scene's value until the selected level's replaces it.
    int DoneCoins = 0;

    /// Rent paid at the last finish of this run.
    int RentCoinReceived() const { return _rentCoinReceived; }
    /// First-completion reward paid at the finish of this run; 0 on a replay.
    int RewardCoin() const { return _rewardCoin; }

    void Awake() override;
    void Start() override;
    void Loss(CauseOfLoss cause) override;

    /// A passenger's death sensor ends the run.
    void DeadPassenger();
    /// Seats `passengers` in the car.
    void AddPassengers();

protected:
    /// The mode's mark in the progress record: 1 taxi, 2 freight.
    virtual int ModeMark() const = 0;
    void InitalizeLevel() override;
    void EndLevelInChildScript() override { EndMission(); }
    void SetLevelData() override;

private:
    /// A first opening with an intro clip plays it before control; false when the scene has
    /// no clip or it cannot play.
    bool StartWithVideo();
    /// The end or skip of the intro clip: music, camera, control, engine, HUD and voice line.
    void VideoDone();
    /// The first opening of a mission with an in-level story: the story camera and the music
    /// start, and the player takes control once the story is read or skipped. False when the
    /// level has no story to tell.
    bool StartWithStory();
    void OnStoryDone();
    void PlayStartDialog();
    /// The mission's part of the finish: switch, rent, reward and the doubled coins.
    void EndMission();
    bool SwitchIsActive() const;

    int _rentCoinReceived = 0;
    int _rewardCoin = 0;
};
