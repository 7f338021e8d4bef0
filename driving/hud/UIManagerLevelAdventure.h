// The adventure stop panel: the distance of the run against the level's best distance.
#pragma once

#include "driving/hud/UIManagerLevel.h"

/// The adventure's outcome of a run; the adventure controller writes it before the loss.
struct AdventureRunRecord {
    int allCoinBoxsAmountRecived = 0;
    bool isFirstRecord = false;
    bool isNewRecord = false;
};

class UIManagerLevelAdventure : public UIManagerLevel {
public:
    /// The record badge.
    engine::Ref<engine::GameObject> _adventureImage_StopMenu;
    engine::Ref<engine::ui::Text> _currentDistanceValueTxt_StopMenu;
    /// Its parent is the whole current-distance row.
    engine::Ref<engine::ui::Text> _currentDistanceTitleTxt_StopMenu;
    engine::Ref<engine::ui::Text> _recordDistanceValueTxt_StopMenu;
    engine::Ref<engine::ui::Text> _recordDistanceTitleTxt_StopMenu;

    AdventureRunRecord adventureRecord;

    /// A distance in whole metres, the number before the unit.
    static std::string MetresText(int metres);

protected:
    void showLossMenuPart2(const Level& levelInfo) override;
    void ShowAdCalculatedTxtInStopMenu() override;
};
