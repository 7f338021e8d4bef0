// The adventure run: the level's best distance and the car that drove it, the player's total
// adventure distance, and the coin boxes along the road, worth more box by box.
#pragma once

#include <memory>

#include "driving/run/LevelHandler.h"

class MiniMapAdventure;

class LevelHandlerAdventure : public LevelHandler {
public:
    bool isNewRecord = false;
    bool isFirstRecord = false;
    /// Parent of the coin boxes, children in road order.
    engine::Ref<engine::GameObject> _CoinBoxParent;
    /// The selected level as an adventure catalogue record; none outside the catalogue.
    std::shared_ptr<AdventureLevel> _level;
    engine::Ref<MiniMapAdventure> miniMapAdventure;

    /// The level's best distance when the run began.
    int lastRecordPos() const { return _lastRecordPos; }
    /// Coins paid by coin boxes in this run.
    int allCoinBoxsAmountRecived() const { return _allCoinBoxsAmountRecived; }

    void Awake() override;
    void Start() override;
    void Loss(CauseOfLoss cause) override;
    void PauseGamePlay() override;

    /// A coin box was taken: pays it at once.
    virtual void ReciveCoinBox(int coinAmount);

protected:
    void EndLevelInChildScript() override {}
    void SetLevelData() override;

private:
    AdventureLevelData* Record() const;
    /// Gives every box its amount and hides the boxes taken in earlier runs.
    void PrepareCoinBoxes();
    int CoinBoxCount() const;
    /// Points the mini-map at box RCB, or tells it all boxes are done.
    void ShowNextCoinBox() const;

    int _lastRecordPos = 0;
    int _allCoinBoxsAmountRecived = 0;
};
