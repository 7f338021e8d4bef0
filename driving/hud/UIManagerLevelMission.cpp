// The mission stop panels.
#include "driving/hud/UIManagerLevelMission.h"

#include "core/GameManager.h"
#include "core/KelMath.h"
#include "core/Texts.h"
#include "driving/hud/StoryHandlerLevel.h"

namespace {

using KelTools::Math::KelMath;

// Fills the mission rows of the stop panel on top of what UIManagerLevel draws. Both Part2
// overrides ask isStopPanelShowed() before they call the base, so a call that finds the panel
// already up leaves the mission rows alone. The coins are read from missionCoins when the panel
// opens, so they must be written before that. The shared class does the result, switch, rent and
// reward rows, and the taxi and freight classes add just the text of the load through
// MissionValueText.
constexpr engine::render::Color kLossColor{0.88f, 0.36f, 0.36f, 1.0f};
constexpr engine::render::Color kDoneColor{0.45f, 0.83f, 0.0f, 1.0f};
constexpr float kStoryDelay = 1.0f;

void SetShown(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Gives null for a level that is not a mission; both MissionValueText overrides then show a load
// of 0.
const MissionLevel* AsMission(const Level& level) {
    return dynamic_cast<const MissionLevel*>(&level);
}

}  // namespace

// A level without levelData counts as not done, and the pointer is tested before D is read. Just
// the value 1 counts as done.
bool UIManagerLevelMission::IsLevelDone(const Level& levelInfo) {
    return levelInfo.levelData && levelInfo.levelData->D == 1;
}

// With no story handler the callback runs at once, inside this call, so whatever waits for the
// story still goes on. An empty callback is skipped, since calling an empty std::function throws.
void UIManagerLevelMission::startShowUIWithStory(std::function<void()> OnStoryDone) {
    if (StoryHandlerLevel::Instance)
        StoryHandlerLevel::Instance->ShowDialogs(std::move(OnStoryDone), kStoryDelay);
    else if (OnStoryDone)
        OnStoryDone();
}

void UIManagerLevelMission::ShowMissionValue(const Level& levelInfo, bool atFinish) {
    SetText(__missionValueTxt_StopPanel.Get(), MissionValueText(levelInfo, atFinish));
}

void UIManagerLevelMission::GreySwitch(std::string_view text) {
    SetText(_switchPrevReceivedText_stopPanel.Get(), std::string(text));
    if (_switch_stopPanel) _switch_stopPanel->SetGrayscale(true);
}

void UIManagerLevelMission::WireNextLevel() {
    if (!_nextLevelBtn_StopPanel) return;
    _nextLevelBtn_StopPanel->gameObject().SetActive(true);
    // GameManager is looked up when the button is pressed, not when it is wired, so the handler
    // holds no pointer that could go stale.
    Wire(*_nextLevelBtn_StopPanel, [] {
        if (GameManager::Instance) GameManager::Instance->GoToHomeMenu(false);
    });
}

void UIManagerLevelMission::ShowEndMenu(const Level& levelInfo) {
    UIManagerLevel::ShowEndMenu(levelInfo);
    ShowMissionValue(levelInfo, true);
}

void UIManagerLevelMission::showLossMenuPart2(const Level& levelInfo) {
    // Taken before the base call, because that call may change the answer.
    const bool first = !isStopPanelShowed();
    UIManagerLevel::showLossMenuPart2(levelInfo);
    if (!first) return;
    if (IsEventLevel()) {
        SetShown(_Misstion_part_StopMenu.Get(), false);
    } else {
        if (_DoneStutusTxt_StopPanel) _DoneStutusTxt_StopPanel->SetColor(kLossColor);
        // The icons follow the level's stored data, not this run: losing a level that was done
        // earlier still shows the true icon.
        const bool done = IsLevelDone(levelInfo);
        SetShown(_switchTrueIcon_stopPanel.Get(), done);
        SetShown(_switchFalseIcon_stopPanel.Get(), !done);
        SetText(_switchPrevReceivedText_stopPanel.Get(), Texts::Get("switch_not_received"));
        SetText(__rewardCoinCountTxt_StopPanel.Get(),
                KelMath::ToStingInt3Space(missionCoins.RentCoinReceived + missionCoins.RewardCoin));
        const LevelHandler* run = Controller();
        // Must come after the switch text above, because GreySwitch writes over the same text.
        if (run && run->IsPrevPlayDoneLevel) {
            GreySwitch(Texts::Get("switch_before"));
            WireNextLevel();
        }
    }
    ShowMissionValue(levelInfo, false);
}

void UIManagerLevelMission::showEndMenuPart2(const Level& levelInfo) {
    const bool first = !isStopPanelShowed();
    UIManagerLevel::showEndMenuPart2(levelInfo);
    if (!first) return;
    // An event level hides the mission part and stops here, while the loss panel goes on to write
    // the load line.
    if (IsEventLevel()) {
        SetShown(_Misstion_part_StopMenu.Get(), false);
        return;
    }
    const int rent = missionCoins.RentCoinReceived;
    SetText(_DoneStutusTxt_StopPanel.Get(), Texts::Get("mission_done"));
    if (_DoneStutusTxt_StopPanel) _DoneStutusTxt_StopPanel->SetColor(kDoneColor);
    SetShown(_switchTrueIcon_stopPanel.Get(), true);
    SetShown(_switchFalseIcon_stopPanel.Get(), false);
    SetText(_switchPrevReceivedText_stopPanel.Get(), Texts::Get("switch_received"));
    const LevelHandler* run = Controller();
    // A replay pays no reward again: with a rent of 300 and a reward of 500 it shows 300, where a
    // first completion shows 800. The title and switch text set above are replaced here, so this
    // block has to stay below them.
    if (run && run->IsPrevPlayDoneLevel) {
        SetText(__rewardCoinCountTxt_StopPanel.Get(), KelMath::ToStingInt3Space(rent));
        SetText(_DoneStutusTxt_StopPanel.Get(), Texts::Get("mission_replay_done"));
        GreySwitch(Texts::Get("switch_before"));
        if (__restartLevelBtn_StopMenu) {
            __restartLevelBtn_StopMenu->gameObject().SetActive(true);
            Wire(*__restartLevelBtn_StopMenu, [] {
                if (GameManager::Instance) GameManager::Instance->RestartLevel();
            });
        }
    } else {
        SetText(__rewardCoinCountTxt_StopPanel.Get(),
                KelMath::ToStingInt3Space(rent + missionCoins.RewardCoin));
    }
    SetText(_rentCoinsCount_stopPanel.Get(), KelMath::ToStingInt3Space(rent));
    // Reads D at this moment, so a first completion gets the button only if D was set to 1 before
    // the panel opened.
    if (IsLevelDone(levelInfo)) WireNextLevel();
}

// Both doubled amounts are written before the animators reveal them. Without a controller the road
// coins count as 0.
void UIManagerLevelMission::ShowAdCalculatedTxtInStopMenu() {
    const LevelHandler* run = Controller();
    SetText(__roadCoins_adZarbDar2Text_stopPanel.Get(),
            DoubledText(run ? run->ReceiveCoinsRoad : 0));
    SetText(_rentCoin_adZarbDar2Text_stopPanel.Get(), DoubledText(missionCoins.RentCoinReceived));
    RevealDoubledTexts({_rentCoinsX2Animator_stopPanel, __roadCoinsX2Animator_stopPanel});
}

// The finish panel gets the plain digits, the loss panel the number as ToStingInt3Space formats
// it.
std::string UIManagerLevelTaxi::MissionValueText(const Level& levelInfo, bool atFinish) const {
    const MissionLevel* mission = AsMission(levelInfo);
    const int passengers = mission ? mission->passengers : 0;
    // Label first: the line reads right to left, the count after the colon.
    return Texts::Get("passengers") +
           (atFinish ? std::to_string(passengers) : KelMath::ToStingInt3Space(passengers));
}

std::string UIManagerLevelFreight::MissionValueText(const Level& levelInfo, bool) const {
    const MissionLevel* mission = AsMission(levelInfo);
    return Texts::Get("weights") + KelMath::ToStingInt3Space(mission ? mission->Weights : 0);
}
