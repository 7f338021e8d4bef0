// The level menu's dialogs: the announcements of newly opened tabs, the store-rating and
// social-page popups at their switch counts, and the toast of an event naming no mission.
#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/Texts.h"
#include "driving/level/LevelManager.h"
#include "driving/level/LevelsDataManagers.h"
#include "menus/AllertUI.h"
#include "menus/FreeCoinsReward.h"
#include "menus/SocialPages.h"
#include "menus/UIManager.h"
#include "menus/UIPopupManager.h"

using DataSaving::DataManager;
using MainMenus = UIManager::MainMenus;

namespace {

// Finds an event's mission by scene name and feeds the home screen's dialogs to the popup manager.
// The switch count decides between the rating and social popups, and a saved preference per popup
// keeps each from coming back. The dialog functions do nothing while no UIPopupManager instance
// exists.
constexpr const char* kFirstMissionScene = "M 1 T";
constexpr float kWrongEventLevelToastSeconds = 3.0f;

}  // namespace

// Names are compared exactly, letter case included. Without a catalogue the result is null and no
// toast appears.
std::shared_ptr<Level> LevelManager::GetLevelIdBySceneName(std::string_view sceneName) const {
    if (!LevelsDataManagers::Instance) return nullptr;
    const auto& missions = LevelsDataManagers::Instance->catalogue.missions;
    const auto named = [&missions](std::string_view scene) -> std::shared_ptr<Level> {
        const auto found = std::ranges::find_if(
            missions, [scene](const auto& level) { return level->SceneName == scene; });
        return found == missions.end() ? nullptr : *found;
    };
    if (std::shared_ptr<Level> level = named(sceneName)) return level;
    AllertUI::ShowAllert(Texts::Get("event_level_wrong"), kWrongEventLevelToastSeconds);
    return named(kFirstMissionScene);
}

// Every tab other than adventure gets the event texts and picture, so pass adventure or event
// here.
void LevelManager::AnnounceOpenedTab(LevelType tab) {
    if (!UIPopupManager::Instance) return;
    const bool adventure = tab == LevelType::adventure;
    UIPopupManager::Instance->ShowDialogPublic(
        true, Texts::Get("tab_opened_title"),
        adventure ? Texts::Get("adventure_tab_opened_line") : Texts::Get("event_tab_opened_line"),
        adventure ? Texts::Get("adventure_tab_opened_text") : Texts::Get("event_tab_opened_text"),
        adventure ? "Adventure tab opened sp" : "Event tab opened sp", Texts::Get("ok"), "",
        [] {}, "", nullptr, nullptr, MainMenus::None,
        [] {
            // Tested again because this callback can run later than the test at the top of the
            // function.
            if (UIPopupManager::Instance) UIPopupManager::Instance->ShowFallingConfettiParicle();
        },
        true, false, TopCanvasMode::Hidden);
}

// The counts are compared for equality, so a popup is due only if this is called while the saved
// count is exactly 7 or 10.
void LevelManager::CheckToShowSpetialPopupsShwoing() {
    if (!DataManager::Instance) return;
    const int switches = DataManager::Instance->LoadMissionSwitchs();
    if (switches == kRatingPopupSwitches && !DataManager::HasData(kRatingPopupShownKey)) {
        // Saved before showing, so another call while the count is still 10 finds the key and
        // stays quiet.
        DataManager::SaveBoolData(kRatingPopupShownKey, true);
        if (UIPopupManager::Instance) UIPopupManager::Instance->ShowRatingPopup();
    }
    if (switches == kSocialPopupSwitches && !DataManager::HasData(kSocialPopupShownKey)) {
        DataManager::SaveBoolData(kSocialPopupShownKey, true);
        ShowSocialPagePopup();
    }
}

void LevelManager::ShowSocialPagePopup() {
    if (!UIPopupManager::Instance) return;
    // The text and the payment in the button's callback use the same constant, so the promised 200
    // and the paid 200 cannot drift apart.
    const std::string coins = std::to_string(kSocialPopupCoins);
    UIPopupManager::Instance->ShowDialogPublic(
        true, Texts::Get("social_popup_title"),
        Texts::Get("social_popup_line_start") + coins + Texts::Get("social_popup_line_end"),
        Texts::Get("social_popup_text"), "instagram_popup_image", Texts::Get("social_popup_follow"),
        "",
        [] {
            AudioManager::PlaySound("Dialog_btn_click");
            social_pages::OpenInstagram();
            free_coins_reward::Pay(kSocialPopupCoins, "InstagramPopup", TopCanvasMode::Hidden);
        },
        "", nullptr, nullptr, MainMenus::None, nullptr, true, false, TopCanvasMode::SourcesOnly);
}
