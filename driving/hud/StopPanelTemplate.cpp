// The stop panel: header, status line, the earnings rows, the photo, the buttons and the mode's
// part, right to left as Persian reads, built from data/ui/screens/stop-panel*.json.
#include "driving/hud/LevelMenus.h"
#include "driving/hud/LevelScreens.h"
#include "driving/hud/UIManagerLevelAdventure.h"
#include "driving/hud/UIManagerLevelMission.h"
#include "engine/render/ViewCover.h"
#include "menus/MenuScreens.h"

namespace LevelMenus {
namespace {

namespace ui = engine::ui;
using screen_slots::Get;

// Builds the stop panel from slot tables that tie names in a screen layout to fields of the screen
// object. BuildStopPanel builds the shared part first, then hangs the mission or adventure part
// under its frame, depending on the screen's actual class. The same tables serve the Check
// functions at the end, so a layout is checked against exactly the slots the build uses. Fields
// bound by a table may be used only after the BuildUnder call that takes it.
const ScreenSlots<UIManagerLevel>& StopPanelSlots() {
    using S = ScreenSlots<UIManagerLevel>;
    using D = UIManagerLevel;
    // A Bind entry names the field that receives the slot, while a Uses entry has no field. The
    // three Uses names here are fetched by name with Get in BuildStopPanel, so renaming one means
    // changing both places. The table is made on the first call and shared afterwards.
    static const S slots({
        S::Uses("stop_panel"),
        S::Uses("stop_backdrop"),
        S::Uses("stop_frame"),
        S::Bind("stop_header", &D::_headerText_stopPanel),
        S::Bind("stop_status", &D::_DoneStutusTxt_StopPanel),
        S::Bind("road_coins", &D::_roadCoinCountTxt_StopPanel),
        S::Bind("road_coins_x2", &D::__roadCoins_adZarbDar2Text_stopPanel),
        S::Bind("gems", &D::_gemCountTxt_StopPanel),
        S::Bind("photo", &D::_screenShotRawImg),
        S::Bind("share", &D::_screenShotShareBtn),
        S::Bind("event_loss", &D::_EventLoss_StopMenu),
        S::Bind("home", &D::__homeBtn_stopMenu),
        S::Bind("restart", &D::__restartLevelBtn_StopMenu),
        S::Bind("leaderboard", &D::__LeaderBoardBtn_StopMenu),
    });
    return slots;
}

// The fields belong to the mission screen class, so this table can be used only once the screen is
// known to be one.
const ScreenSlots<UIManagerLevelMission>& MissionPartSlots() {
    using S = ScreenSlots<UIManagerLevelMission>;
    using D = UIManagerLevelMission;
    // The name "reward" also appears in the adventure table. The two do not clash, because each
    // table is applied to its own layout and a screen gets the part of its own mode.
    static const S slots({
        S::Bind("reward", &D::__rewardCoinCountTxt_StopPanel),
        S::Bind("mission_part", &D::_Misstion_part_StopMenu),
        S::Bind("rent", &D::_rentCoinsCount_stopPanel),
        S::Bind("rent_x2", &D::_rentCoin_adZarbDar2Text_stopPanel),
        S::Bind("switch", &D::_switch_stopPanel),
        S::Bind("switch_true", &D::_switchTrueIcon_stopPanel),
        S::Bind("switch_false", &D::_switchFalseIcon_stopPanel),
        S::Bind("switch_text", &D::_switchPrevReceivedText_stopPanel),
        S::Bind("load", &D::__missionValueTxt_StopPanel),
        S::Bind("next_level", &D::_nextLevelBtn_StopPanel),
    });
    return slots;
}

const ScreenSlots<UIManagerLevelAdventure>& AdventurePartSlots() {
    using S = ScreenSlots<UIManagerLevelAdventure>;
    using D = UIManagerLevelAdventure;
    static const S slots({
        S::Bind("reward", &D::__rewardCoinCountTxt_StopPanel),
        S::Bind("current_distance_title", &D::_currentDistanceTitleTxt_StopMenu),
        S::Bind("current_distance_value", &D::_currentDistanceValueTxt_StopMenu),
        S::Bind("record_distance_title", &D::_recordDistanceTitleTxt_StopMenu),
        S::Bind("record_distance_value", &D::_recordDistanceValueTxt_StopMenu),
        S::Bind("stop_record_badge", &D::_adventureImage_StopMenu),
    });
    return slots;
}

/// The "× 2" text left of a row's value pops through its animator in a double-reward run.
MenuAnimator& Doubled(ui::Text& doubled) {
    // Each call adds another animator to the text's object, so call it once per text and keep the
    // result.
    return doubled.gameObject().AddComponent<MenuAnimator>();
}

}  // namespace

// Must run once per screen, since it creates the objects and adds components to them. The order
// inside matters: slots are built, then the fields they fill are dereferenced.
void BuildStopPanel(engine::GameObject& menusCanvas, UIManagerLevel& screen) {
    const BuiltSlots built =
        menu_screens::BuildUnder(menusCanvas, level_screens::kStopPanel, StopPanelSlots(), screen);
    engine::GameObject& stop = Get(built, "stop_panel");
    // Hidden, it lets taps through to what else the menus canvas shows (the exit question).
    auto& hidden = stop.AddComponent<ui::CanvasGroup>();
    // Alpha alone would only make the panel invisible, so taps and interaction are switched off
    // separately.
    hidden.SetAlpha(0);
    hidden.SetBlocksRaycasts(false);
    hidden.SetInteractable(false);
    screen._stopPanel = &stop.AddComponent<MenuAnimator>();
    Get(built, "stop_backdrop").AddComponent<engine::render::ViewCover>();
    // The text is dereferenced without a test, which relies on the slot "road_coins_x2" having
    // been bound by the build above.
    screen.__roadCoinsX2Animator_stopPanel = &Doubled(*screen.__roadCoins_adZarbDar2Text_stopPanel);

    engine::GameObject& panel = Get(built, "stop_frame");
    // Null for any screen that is not a mission. This one result decides both the restart button's
    // state and whether the mission part is built.
    auto* mission = dynamic_cast<UIManagerLevelMission*>(&screen);
    // A first mission finish offers the next level, not a replay; the replay shows it again.
    screen.__restartLevelBtn_StopMenu->gameObject().SetActive(mission == nullptr);
    if (mission) {
        menu_screens::BuildUnder(panel, level_screens::kStopPanelMission, MissionPartSlots(),
                                 *mission);
        mission->_rentCoinsX2Animator_stopPanel =
            &Doubled(*mission->_rentCoin_adZarbDar2Text_stopPanel);
    }
    // A screen that is neither mission nor adventure keeps just the shared part.
    if (auto* adventure = dynamic_cast<UIManagerLevelAdventure*>(&screen))
        menu_screens::BuildUnder(panel, level_screens::kStopPanelAdventure, AdventurePartSlots(),
                                 *adventure);
}

}  // namespace LevelMenus

// Compares a layout with the table without creating any object. The two functions below do the
// same for their own parts, so a slot added to a table is covered here without further code.
void level_screens::CheckStopPanel(const ScreenLayout& layout) {
    LevelMenus::StopPanelSlots().Check(layout);
}

void level_screens::CheckStopPanelMission(const ScreenLayout& layout) {
    LevelMenus::MissionPartSlots().Check(layout);
}

void level_screens::CheckStopPanelAdventure(const ScreenLayout& layout) {
    LevelMenus::AdventurePartSlots().Check(layout);
}
