// The loaded screens, by name.
#include "menus/MenuScreens.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "driving/hud/ConfirmExitPopupMenu.h"
#include "driving/hud/IntroVideoSection.h"
#include "core/SceneLoaderScreen.h"
#include "driving/hud/LevelScreens.h"
#include "driving/hud/StoryScreens.h"
#include "driving/tutorial/TutorialGameplaySection.h"
#include "garage/GaragePopupTemplates.h"
#include "garage/SelectDriverPopup.h"
#include "garage/screen/GarageScreen.h"
#include "menus/AccountPopups.h"
#include "menus/AdminGrantDataPopupMenu.h"
#include "menus/AllertUI.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/SceneLoaderMiniDialogPopup.h"
#include "menus/TopCanvasController.h"
#include "menus/home/HomeScreen.h"
#include "menus/levelcells/LevelListTemplates.h"
#include "menus/tutorial/TutorialScreen.h"
#include "menus/UIManager.h"

namespace menu_screens {
namespace {

// Reads the known screen files, checks each against the slots its code binds, and keeps the
// layouts in one shared map. Load gathers names and checks from its own table and from the level
// list, garage and account modules, fills a local map and then swaps it in. Get only looks up that
// map, so Load has to run before a screen is built.
std::map<std::string, ScreenLayout, std::less<>>& Loaded() {
    static std::map<std::string, ScreenLayout, std::less<>> screens;
    return screens;
}

}  // namespace

void Load(const std::filesystem::path& folder) {
    std::vector<KnownScreen> known = {
        {kMainMenu, Checks(MainMenuSlots())},
        {kMiniDialog, Checks(MiniDialogSlots())},
        {kRewardPopup, Checks(RewardPopupSlots())},
        {kSceneLoaderDialog, Checks(SceneLoaderDialogSlots())},
        {kToast, Checks(ToastSlots())},
        {kTopBar, &CheckTopBarScreen},
        {loading_screen::kScreen, &loading_screen::Check},
        {level_screens::kHud, &level_screens::CheckHud},
        {level_screens::kPauseMenu, &level_screens::CheckPauseMenu},
        {level_screens::kPurchaseMenu, &level_screens::CheckPurchaseMenu},
        {level_screens::kStopPanel, &level_screens::CheckStopPanel},
        {level_screens::kStopPanelMission, &level_screens::CheckStopPanelMission},
        {story_screens::kStoryDialog, &story_screens::Check},
        {level_screens::kStopPanelAdventure, &level_screens::CheckStopPanelAdventure},
        {ConfirmExitPopupMenu::kScreenName, Checks(ConfirmExitSlots())},
        {IntroVideoSection::kScreen, &IntroVideoSection::CheckScreen},
        {home_screen::kScreen, &home_screen::Check},
        {TutorialGameplaySection::kScreen, &TutorialGameplaySection::CheckScreen},
        {tutorial_screen::kScreen, &tutorial_screen::Check},
        {SelectDriverPopup::kScreenName, Checks(SelectDriverSlots())},
        {AdminGrantDataPopupMenu::kScreenName, Checks(AdminGrantSlots())},
    };
    // KnownScreen keeps only a pointer to the name, so its characters must outlive the list walked
    // here; the loading loop below still reads them.
    for (level_lists::ListScreen& screen : level_lists::Screens())
        known.push_back({screen.name, std::move(screen.check)});
    for (KnownScreen& screen : garage_popups::Screens()) known.push_back(std::move(screen));
    for (KnownScreen& screen : account_popups::Screens()) known.push_back(std::move(screen));
    for (auto& [name, check] : garage_screen::Screens()) known.push_back({name, std::move(check)});
    // Filled apart from the shared map: a file that fails to load or to pass its check throws from
    // here and leaves the earlier layouts in place.
    std::map<std::string, ScreenLayout, std::less<>> screens;
    for (const KnownScreen& screen : known) {
        // The name serves as both file name and key: "toast" reads toast.json in the folder and is
        // later found as "toast".
        ScreenLayout layout = ScreenLayout::Load(folder / (std::string(screen.name) + ".json"));
        screen.check(layout);
        // If a name is listed twice, both checks run and the later layout is kept.
        screens.insert_or_assign(screen.name, std::move(layout));
    }
    // Replaces the whole map, so references that Get returned before a repeated Load are no longer
    // valid.
    Loaded() = std::move(screens);
}

const ScreenLayout& Get(std::string_view name) {
    // The map's std::less<> lets find take the string_view without building a std::string. A
    // misspelt name ends in the same exception as a missing Load.
    const auto found = Loaded().find(name);
    if (found == Loaded().end())
        throw std::logic_error("the screen '" + std::string(name) + "' is not loaded");
    return found->second;
}

}  // namespace menu_screens
