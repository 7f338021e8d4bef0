// The home screen of the main menu: the level tabs, the shop, garage and settings buttons and
// the event card with its countdowns and top rewards. The level list inside each tab belongs to
// the level menu (LevelManager), which also decides the tab.
#pragma once

#include <string>
#include <string_view>

#include "driving/level/LevelRecords.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GrayscaleUI;
class LevelsShower;

class UIHomeMenu : public engine::Component {
public:
    /// The first home screen to wake; a second one destroys its own object.
    static inline engine::Ref<UIHomeMenu> instance;

    static constexpr const char* kEventStartCountdown = "event_start";
    static constexpr const char* kEventEndCountdown = "event_end";

    // Scene data.
    engine::Ref<engine::ui::Button> _shopBtn;
    engine::Ref<engine::ui::Button> _garageBtn;
    engine::Ref<engine::ui::Button> _settingBtn;
    engine::Ref<LevelsShower> _levelsShower;
    // The event card.
    engine::Ref<GrayscaleUI> eventNotStartedUI;
    engine::Ref<engine::ui::Button> enterEvent_btn;
    engine::Ref<engine::ui::Text> enterEvent_txt;
    engine::Ref<engine::ui::Image> enterEvent_icon;
    std::string enterEvent_CupIcon = "event_cup_icon";
    std::string enterEvent_ArrowIcon = "event_arrow_icon";
    engine::Ref<engine::ui::Text> EventTitle_txt;
    engine::Ref<engine::ui::Image> eventCardRoadImage;
    engine::Ref<engine::ui::Image> eventCharacterImage;
    engine::Ref<engine::ui::RawImage> Car_img;
    engine::Ref<engine::GameObject> EndTime;
    engine::Ref<engine::ui::Text> EndTime_txt;
    engine::Ref<engine::ui::Text> Dialog_StartTime_txt;
    engine::Ref<engine::GameObject> There_is_no_event;
    engine::Ref<engine::GameObject> _need_switch_rect;
    engine::Ref<engine::ui::Text> _need_switch_txt;
    engine::Ref<engine::ui::Image> firstRewardIcon, secondRewardIcon, thirdRewardIcon;
    engine::Ref<engine::ui::Text> firstRewardText, secondRewardText, thirdRewardText;

    /// A level tab was chosen: the level menu shows it at the next level to play, then the
    /// overlay queue runs.
    void OnMainTabBtnsClick(LevelType levelType);
    /// The level menu selected a tab; `isPartLocked` is not used.
    void SwitchTab(LevelType levelType, bool isPartLocked);
    void OnGarageBtnClick();
    void OnShopBtnClick();
    void OnSettingBtnClick();
    void setShopBtnShowing(bool show);
    /// Fills the event card from the event manager's visible event; no event shows the
    /// no-event cover.
    void UpdateEventUITab();
    void UpdateStartText(const std::string& value);
    void UpdateEndText(const std::string& value);
    /// Opens the channel in the messenger's app when one handles its link, else on the web.
    /// A name that is not a plain channel name is refused with a log line.
    static void openTelegramLink(std::string_view telegramChannelUsername);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowNoEvent();
    void FillRankRewards();
    static void UnbindCountdowns();

    bool _isInstance = false;
};
