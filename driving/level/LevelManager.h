// The level menu of the home screen: the mission and adventure carousels, the three tabs, which
// level may be played, the one-time announcements of newly opened tabs and the two special
// popups, the garage opened for the chosen level, and the event's level by its scene.
#pragma once

#include <memory>
#include <string_view>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace RecyclableScroolKel {
class RecyclableScroll;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class UIHomeMenu;

class LevelManager : public engine::Component {
public:
    /// The menu of the loaded main menu.
    static inline engine::Ref<LevelManager> Instance;

    // Plain preference items.
    static constexpr std::string_view kLastTabKey = "l8ewy6lviSDf9t32se4rDFHS";
    static constexpr std::string_view kLastAdventureIdKey = "34T6u3@i4tgqw$%7Ywali";
    static constexpr std::string_view kAdventureTabAnnouncedKey = "p<0e5fgSV+lB5}*I";
    static constexpr std::string_view kEventTabAnnouncedKey = "eV3ntT@b0p3nN3w$h0w";
    static constexpr std::string_view kRatingPopupShownKey = "8fdg$7f&j7@df4f7";
    static constexpr std::string_view kSocialPopupShownKey = "2gfkDaUYvC6F3rMf";

    /// Saved mission switches at which each special popup shows, once per device.
    static constexpr int kRatingPopupSwitches = 10;
    static constexpr int kSocialPopupSwitches = 7;
    /// Coins the social-page popup pays.
    static constexpr int kSocialPopupCoins = 200;

    bool canLog = false;

    // Scene data; the server's values replace the two thresholds when it sent them.
    int needToOpenAdventure = 2;
    int NeededSwitchToOpenEvent = 4;
    engine::Ref<RecyclableScroolKel::RecyclableScroll> _missionRecyclableScroll;
    engine::Ref<RecyclableScroolKel::RecyclableScroll> _adventureRecyclableScroll;
    engine::Ref<engine::ui::Button> _garageBtnn;
    engine::Ref<UIHomeMenu> _UIHomeMenuCs;
    engine::Ref<engine::GameObject> _lockedPanelInAdventurePart;
    engine::Ref<engine::GameObject> _lockedPanelInEventPart;
    engine::Ref<engine::ui::Text> _NeedSwitchToOpen_lockedPanelInAdventurePart_txt;
    engine::Ref<engine::ui::Text> _NeedSwitchToOpen_lockedPanelInEventPart_txt;

    /// The level in the middle of the carousel, or none. The garage and the drivers write its
    /// driver.
    const std::shared_ptr<Level>& SelectedLevel() const { return _selectedLevel; }
    /// The tab shown.
    LevelType SelectedLevelType = LevelType::mission;
    /// List index of the first freight mission; -1 when there is none.
    static int FirstBariLevelOpenNumberSwitch();
    /// Whether the garage button takes taps.
    bool canShowGaragBtn() const { return _canShowGaragBtn; }

    /// Shows a tab; with `isGoLastLevel` at the next level to play, otherwise at the level
    /// selected before.
    void selectLevelTab(LevelType levelType, bool isGoLastLevel);
    /// Selects the level at `index` of the tab's list, when selection changes are accepted.
    void SelectLevel(LevelType type, int index);
    /// The garage button: opens the garage for the selected level when it may be played.
    void RequestGoToOpenSelectdLevel();
    /// The catalogue level at `index` of the mission or adventure list; none otherwise.
    std::shared_ptr<Level> GetLevelInfo(LevelType type, int index) const;
    /// The event's mission by its scene; the first mission with a toast when no mission has
    /// the scene, none when that is missing too.
    std::shared_ptr<Level> GetLevelIdBySceneName(std::string_view sceneName) const;
    /// The store-rating and social-page popups at their switch counts, once each.
    void CheckToShowSpetialPopupsShwoing();
    /// For the level designer: numbers the missions by list index and names them.
    void CreateSampleMissionLevels();

    bool IsAdventureTabOpen() const;
    bool IsEventTabOpen() const;
    bool IsPlayable(const Level& level) const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void MarkCarsOpenedByMissions();
    void ReadServerThresholds();
    LevelType LastTab() const;
    void InitializeCarousel(RecyclableScroolKel::RecyclableScroll& scroll, LevelType type,
                            int count);
    /// A centred item of the carousel of `type`; items of the tab not shown are ignored.
    void OnChangeLevelSelected(LevelType type, int index);
    void OnLevelItemClick(LevelType type, int index);
    /// List index of the adventure level opened last in the garage (the first one by default).
    int LastAdventureIndex() const;
    void MoveBackToLastPlayable();
    void ApplyGarageButton();
    void OpenGarage();
    /// Queues the announcement of a newly opened tab (adventure or event).
    static void AnnounceOpenedTab(LevelType tab);
    static void ShowSocialPagePopup();
    void Log(std::string_view message) const;

    std::shared_ptr<Level> _selectedLevel;
    bool _canChangeSelectedLevel = true;
    bool _canShowGaragBtn = true;
    engine::Subscription _missionChanged, _missionClicked;
    engine::Subscription _adventureChanged, _adventureClicked;
};
