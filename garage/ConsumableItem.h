// One consumable kind (nitro 0, emergency fuel 1, rope bar 2) as the player holds it outside a
// run: its stock, the mission switches at which it shows and unlocks, its gem price rule and
// pack size, the two timings a level reads, and the saved record its stock is written into.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "garage/ConsumableData.h"
#include "garage/ServerConfigRecords.h"

class ConsumablesManager;

class ConsumableItem {
public:
    int id = 0;  ///< 0 nitro, 1 emergency fuel, 2 rope bar
    /// The kind in analytics events and in the gem-spend record.
    std::string name;
    /// The saved record the stock is written into; none until the kind has one.
    std::shared_ptr<ConsumableData> data;
    /// Units given when the kind unlocks.
    int startCount = 0;
    /// Units held now.
    int Count = 0;
    /// Mission switches from which the still locked kind shows greyed.
    int canShowItemAfterSwitch = 0;
    /// Mission switches from which the kind is unlocked.
    int unLockAfterSwitch = 0;
    /// Gems for one unit at the unlock threshold.
    int BasicPrice = 0;
    /// Gems for one unit on the first purchase.
    int amountOnFirstBuy = 0;
    /// Mission switches in one price step; 0 keeps the price at BasicPrice.
    int rangeSwithNumperForChangePrice = 0;
    /// Gems added to the unit price per full step.
    int CountOfAddAfterRange = 0;
    /// Units in one purchase pack.
    int CountOfBuyInPopup = 0;
    /// Whether `data` is in the manager's saved list.
    bool isDataRefrenceAddedToArray = false;
    /// Seconds one use lasts in a level (the nitro burn, the rope hold).
    int timeOnProssec = 0;
    /// Seconds before the kind can be used again in a level.
    int timeOfLoad = 0;

    /// The player's mission switches reach unLockAfterSwitch.
    bool IsUnlocked() const;
    /// The player's mission switches reach canShowItemAfterSwitch.
    bool IsCanWatch() const;
    /// Gems for one unit at the player's mission switches, never below 0.
    int PriceOnUserSwitchs() const;
    /// The unit price at `switches` mission switches.
    int PriceAtSwitchs(int switches) const;

    /// Adds units, giving the kind a saved record on its first units; saves nothing.
    void Add(int addCount, std::string_view source);
    /// Takes one unit; false, and nothing taken, when none is left. Saves nothing.
    bool Mine();
    /// Takes the server row's ten values; a short row gives what it has (logged).
    void SetDefaulValuesFromConfigs(const ConsumableItemConfigData& row);
    /// Binds the kind's saved record; Count becomes its units.
    void InitData(std::shared_ptr<ConsumableData> record, bool isDataRefrenceAddedToArray);

    /// The manager whose saved list the kind's record joins; set by the manager.
    ConsumablesManager* owner = nullptr;
};

/// The player's mission switches; 0 without the level progress.
int CurrentMissionSwitchs();
