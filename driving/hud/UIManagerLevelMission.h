// The stop panels of the missions: the result with its switch, rent and reward, and for taxi
// and freight the load carried.
#pragma once

#include <functional>
#include <string>

#include "driving/hud/UIManagerLevel.h"

/// The mission's coins of a run; the mission controller writes them at the finish (0 after a
/// loss).
struct MissionRunCoins {
    int RentCoinReceived = 0;
    int RewardCoin = 0;
};

class UIManagerLevelMission : public UIManagerLevel {
public:
    engine::Ref<engine::GameObject> _Misstion_part_StopMenu;
    engine::Ref<engine::ui::Button> _nextLevelBtn_StopPanel;
    /// Passengers or cargo weight.
    engine::Ref<engine::ui::Text> __missionValueTxt_StopPanel;
    engine::Ref<engine::ui::Text> _rentCoinsCount_stopPanel;
    engine::Ref<engine::ui::Text> _rentCoin_adZarbDar2Text_stopPanel;
    engine::Ref<MenuAnimator> _rentCoinsX2Animator_stopPanel;
    /// The switch group, greyed once the switch was taken before.
    engine::Ref<engine::ui::Image> _switch_stopPanel;
    engine::Ref<engine::GameObject> _switchTrueIcon_stopPanel;
    engine::Ref<engine::GameObject> _switchFalseIcon_stopPanel;
    engine::Ref<engine::ui::Text> _switchPrevReceivedText_stopPanel;

    MissionRunCoins missionCoins;

    /// Shows the level's story 1 s of game time later; `OnStoryDone` runs when it is over.
    void startShowUIWithStory(std::function<void()> OnStoryDone);
    void ShowEndMenu(const Level& levelInfo) override;

protected:
    void showLossMenuPart2(const Level& levelInfo) override;
    void showEndMenuPart2(const Level& levelInfo) override;
    void ShowAdCalculatedTxtInStopMenu() override;
    /// The load line, label then number; `atFinish` tells the finish panel from the loss panel.
    virtual std::string MissionValueText(const Level& levelInfo, bool atFinish) const = 0;

private:
    void ShowMissionValue(const Level& levelInfo, bool atFinish);
    void GreySwitch(std::string_view text);
    void WireNextLevel();
    static bool IsLevelDone(const Level& levelInfo);
};

class UIManagerLevelTaxi : public UIManagerLevelMission {
protected:
    std::string MissionValueText(const Level& levelInfo, bool atFinish) const override;
};

class UIManagerLevelFreight : public UIManagerLevelMission {
protected:
    std::string MissionValueText(const Level& levelInfo, bool atFinish) const override;
};
