// The home screen's buttons and the event card.
#include "menus/home/UIHomeMenu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "backend/RemoteAssetManager.h"
#include "core/Texts.h"
#include "core/TimeManager.h"
#include "driving/level/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "events/EventManagar.h"
#include "events/RewardManager.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"
#include "menus/home/LevelsShower.h"
#include "menus/widgets/GrayscaleUI.h"

namespace {

// Scene references may be unset, so this helper and SetText skip a null target and spare the
// callers a check.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(engine::ui::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Null while no TimeManager exists; the callers test it before they bind or unbind a countdown.
TimeManager* Clock() { return TimeManager::Instance.Get(); }

}  // namespace

// The first menu to wake becomes the instance. A second one destroys its object and returns before
// _isInstance is set, so its Start and OnDestroy leave the event card, the countdowns and the
// shared instance alone.
void UIHomeMenu::Awake() {
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    _isInstance = true;
    if (_shopBtn) {
        _shopBtn->onClick().RemoveAllListeners();
        _shopBtn->onClick().AddListener([this] { OnShopBtnClick(); });
    }
    if (enterEvent_btn) {
        enterEvent_btn->onClick().RemoveAllListeners();
        enterEvent_btn->onClick().AddListener([] {
            if (EventManagar::Instance) EventManagar::Instance->OnEnterTheEventClicked();
        });
    }
}

void UIHomeMenu::Start() {
    // Until the event manager reports an event the card shows none.
    if (_isInstance) UpdateEventUITab();
}

void UIHomeMenu::OnDestroy() {
    if (!_isInstance) return;
    // The countdown callbacks hold `this`, so they must be gone before the object is.
    UnbindCountdowns();
    if (instance.Get() == this) instance.Reset();
}

// The tab is not redrawn here: the tap goes to the level manager, and SwitchTab is the way to the
// tab bar.
void UIHomeMenu::OnMainTabBtnsClick(LevelType levelType) {
    if (LevelManager::Instance) LevelManager::Instance->selectLevelTab(levelType, true);
    if (UIManager::Instance) UIManager::Instance->UpdateToShowOverWindows(nullptr);
}

// The lock state is dropped, since UpdateTabsView makes no use of it.
void UIHomeMenu::SwitchTab(LevelType levelType, bool /*isPartLocked*/) {
    if (_levelsShower) _levelsShower->UpdateTabsView(levelType, false);
}

void UIHomeMenu::OnGarageBtnClick() {
    if (LevelManager::Instance) LevelManager::Instance->RequestGoToOpenSelectdLevel();
}

void UIHomeMenu::OnShopBtnClick() {
    if (UIManager::Instance) UIManager::Instance->OpenShop(0);
}

void UIHomeMenu::OnSettingBtnClick() {
    if (UIPopupManager::Instance) UIPopupManager::Instance->ShowSettingPopUp();
}

void UIHomeMenu::setShopBtnShowing(bool show) {
    if (_shopBtn) _shopBtn->gameObject().SetActive(show);
}

// --- The event card -----------------------------------------------------------------------------

void UIHomeMenu::UnbindCountdowns() {
    if (!Clock()) return;
    Clock()->Unbind(kEventStartCountdown);
    Clock()->Unbind(kEventEndCountdown);
}

// Serves three cases: no event manager, no visible event, and an event whose status is Disable.
// The countdowns are unbound so that none goes on writing to a card without an event.
void UIHomeMenu::ShowNoEvent() {
    UnbindCountdowns();
    SetShown(There_is_no_event.Get(), true);
    SetShown(EndTime.Get(), false);
    SetShown(_need_switch_rect.Get(), false);
    if (enterEvent_btn) enterEvent_btn->SetInteractable(false);
}

// Fills what the states share and resets the button, end time and notices, then lets the current
// status change what differs. It can run again after any status change, as the shared part first
// undoes what an earlier state showed.
void UIHomeMenu::UpdateEventUITab() {
    EventManagar* events = EventManagar::Instance.Get();
    if (!events || !events->VisibleEvents) {
        ShowNoEvent();
        return;
    }
    const VisibleEventData& event = *events->VisibleEvents;
    SetText(EventTitle_txt.Get(), event.title);
    // Off by default; Active, Pending and Ended turn it on below, so Preview and NeededSwitch
    // leave the card without a way in.
    if (enterEvent_btn) enterEvent_btn->SetInteractable(false);
    SetText(enterEvent_txt.Get(), Texts::Get("event_enter"));
    if (enterEvent_icon) enterEvent_icon->SetSprite(enterEvent_ArrowIcon);
    SetShown(EndTime.Get(), false);
    SetShown(There_is_no_event.Get(), false);
    SetShown(_need_switch_rect.Get(), false);
    if (Car_img) Car_img->SetTexture(events->eventCarTexture);
    RemoteAssetManager::Instance().ApplyToImage(event.road_image_asset_id, eventCardRoadImage.Get());
    RemoteAssetManager::Instance().ApplyToImage(event.charachter_id_on_card,
                                                eventCharacterImage.Get());
    FillRankRewards();

    // The status comes from the event manager's reading of the stored one, not straight from the
    // event data.
    switch (events->GetCurrentStatus(event.status)) {
        case EventStatus::Active:
            if (eventNotStartedUI) eventNotStartedUI->ApplyGrayscale(false, true);
            if (enterEvent_btn) enterEvent_btn->SetInteractable(true);
            SetText(Dialog_StartTime_txt.Get(), event.charachter_dialog_on_card);
            SetShown(EndTime.Get(), true);
            if (Clock()) {
                // The start countdown writes to the same text as the character's line, so a tick
                // after this point would replace that line.
                Clock()->Unbind(kEventStartCountdown);
                Clock()->Bind(kEventEndCountdown,
                              [this](const std::string& value) { UpdateEndText(value); });
                Clock()->StartCountdown(kEventEndCountdown, event.end_at);
            }
            break;
        case EventStatus::Preview:
            if (Clock()) {
                // Each tick goes through UpdateStartText into the speech text, so this state sets
                // no other line there.
                Clock()->Bind(kEventStartCountdown,
                              [this](const std::string& value) { UpdateStartText(value); });
                Clock()->StartCountdown(kEventStartCountdown, event.start_at);
            }
            if (eventNotStartedUI) eventNotStartedUI->ApplyGrayscale(true, false);
            break;
        // Both states keep the button on, but with the results text and the cup icon in place of
        // the enter text and the arrow set above.
        case EventStatus::Pending:
        case EventStatus::Ended:
            if (eventNotStartedUI) eventNotStartedUI->ApplyGrayscale(false, true);
            SetText(enterEvent_txt.Get(), Texts::Get("event_results"));
            if (enterEvent_icon) enterEvent_icon->SetSprite(enterEvent_CupIcon);
            if (enterEvent_btn) enterEvent_btn->SetInteractable(true);
            SetShown(EndTime.Get(), true);
            // Must come before the texts are final: a live end countdown would overwrite the
            // "over" text at its next tick.
            UnbindCountdowns();
            SetText(Dialog_StartTime_txt.Get(), Texts::Get("event_results_line"));
            SetText(EndTime_txt.Get(), Texts::Get("event_over"));
            break;
        case EventStatus::Disable:
            // Brings back the no-event notice that the shared part has just hidden.
            ShowNoEvent();
            break;
        case EventStatus::NeededSwitch:
            SetShown(_need_switch_rect.Get(), true);
            // Shows the number from the event data as it is; it is not reduced by the switches the
            // player already has.
            SetText(_need_switch_txt.Get(), std::to_string(event.needed_switch));
            UnbindCountdowns();
            SetText(Dialog_StartTime_txt.Get(), Texts::Get("event_needs_switches"));
            break;
    }
}

// Ranks count from 1 while the array counts from 0, so the first icon and text ask for rank 1 and
// the last for rank 3. Without a RewardManager the icons and texts stay unchanged.
void UIHomeMenu::FillRankRewards() {
    RewardManager* rewards = RewardManager::Instance.Get();
    const std::array<std::pair<engine::ui::Image*, engine::ui::Text*>, 3> ranks = {{
        {firstRewardIcon.Get(), firstRewardText.Get()},
        {secondRewardIcon.Get(), secondRewardText.Get()},
        {thirdRewardIcon.Get(), thirdRewardText.Get()},
    }};
    for (std::size_t rank = 0; rank < ranks.size(); ++rank) {
        const LeaderBoardReward* reward =
            rewards ? rewards->GetShowLeaderBoardReward(static_cast<int>(rank) + 1) : nullptr;
        // Called even when a rank has no reward, with a null `reward`, so SetRewardUI must accept
        // null.
        if (rewards) rewards->SetRewardUI(reward, ranks[rank].first, ranks[rank].second);
    }
}

// The label and the value are joined with nothing between them, so any space must be in the
// "event_starts_in" text; UpdateEndText works the same way.
void UIHomeMenu::UpdateStartText(const std::string& value) {
    SetText(Dialog_StartTime_txt.Get(), Texts::Get("event_starts_in") + value);
}

void UIHomeMenu::UpdateEndText(const std::string& value) {
    SetText(EndTime_txt.Get(), Texts::Get("event_ends_in") + value);
}

// Takes a bare name of 5 to 32 letters, digits or underscores: "jadde_game" passes, while
// "@jadde_game" fails on its first character and "abc" on its length. A refused name is logged and
// opens nothing.
void UIHomeMenu::openTelegramLink(std::string_view telegramChannelUsername) {
    // A channel name goes into both links as it is, so it may hold only what such names hold.
    const bool plain =
        telegramChannelUsername.size() >= 5 && telegramChannelUsername.size() <= 32 &&
        std::ranges::all_of(telegramChannelUsername, [](unsigned char c) {
            // The lambda takes an unsigned char because isalnum is undefined for negative values,
            // which a plain char can hold for bytes above 127.
            return std::isalnum(c) || c == '_';
        });
    if (!plain) {
        engine::Log::Error("UIHomeMenu: '" + std::string(telegramChannelUsername) +
                           "' is not a channel name; no link opened");
        return;
    }
    const std::string name(telegramChannelUsername);
    engine::platform::LinkOpener& links = engine::platform::Services::Links();
    // The app link is tried first; the web link follows only when Open reports failure, so one tap
    // does not open both.
    if (!links.Open("tg://resolve?domain=" + name)) links.Open("https://t.me/" + name);
}
