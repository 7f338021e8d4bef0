// Building the home screen and wiring its buttons.
#include "menus/home/HomeScreen.h"

#include <string>

#include "driving/level/LevelManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/MenuScreens.h"
#include "menus/ResourceViewer.h"
#include "menus/UIManager.h"
#include "menus/carousel/RecyclableScroll.h"
#include "menus/home/LevelsShower.h"
#include "menus/home/MainMenuManager.h"
#include "menus/home/SliderLevels.h"
#include "menus/home/UIHomeMenu.h"
#include "menus/levelcells/LevelListTemplates.h"
#include "menus/widgets/GrayscaleUI.h"
#include "menus/widgets/RemoteAssetPlacementImage.h"

namespace home_screen {
namespace {

namespace ui = engine::ui;
using Slots = ScreenSlots<UIHomeMenu>;
using RecyclableScroolKel::RecyclableScroll;

/// The players' channel on the messenger; a setting, as the studio may move it.
constexpr const char* kTelegramSetting = "social.telegram_channel";
// Ten characters of letters and an underscore, which passes the name check in
// UIHomeMenu::openTelegramLink. A replacement from the settings goes through the same check.
constexpr const char* kTelegramDefault = "jadde_game";

// Pairs a tab's slot with the level type its button sends to UIHomeMenu::OnMainTabBtnsClick.
struct Tab {
    const char* slot;
    LevelType type;
};
// BuildTabs only takes the click wiring from this table; it binds the rects and images by slot
// name, so a new tab needs a change there and in LevelsShower too.
constexpr Tab kTabs[] = {{"tab_missions", LevelType::mission},
                         {"tab_adventure", LevelType::adventure},
                         {"tab_event", LevelType::Event}};

// One counter's slots: the button that holds the viewer, its icon and its text, with the resource
// the viewer is set to.
struct Counter {
    const char* slot;
    const char* icon;
    const char* text;
    ResourceType type;
};
// BuildCounters adds a viewer for each row, but the tap actions are wired one by one after its
// loop. The slot names must match those in HomeSlots.
constexpr Counter kCounters[] = {
    {"switch_counter", "switch_icon", "switch_text", ResourceType::Switchs},
    {"record_counter", "record_icon", "record_text", ResourceType::AdventureRecord}};

// The one table behind both Check and Build, made on first use and kept, so the screen file is
// checked against the same slots that the builder reads. Bind ties a slot to a UIHomeMenu field;
// Uses lists a slot that this file fetches itself through Get, with the component it expects
// there. A slot newly fetched by a Build function belongs here as well.
const Slots& HomeSlots() {
    static const Slots slots({
        Slots::Bind("shop_button", &UIHomeMenu::_shopBtn),
        Slots::Bind("garage_button", &UIHomeMenu::_garageBtn),
        Slots::Bind("settings_button", &UIHomeMenu::_settingBtn),
        Slots::Bind("event_button", &UIHomeMenu::enterEvent_btn),
        Slots::Bind("event_button_text", &UIHomeMenu::enterEvent_txt),
        Slots::Bind("event_button_icon", &UIHomeMenu::enterEvent_icon),
        Slots::Bind("event_title", &UIHomeMenu::EventTitle_txt),
        Slots::Bind("event_road", &UIHomeMenu::eventCardRoadImage),
        Slots::Bind("event_character", &UIHomeMenu::eventCharacterImage),
        Slots::Bind("event_car", &UIHomeMenu::Car_img),
        Slots::Bind("event_end_time", &UIHomeMenu::EndTime),
        Slots::Bind("event_end_text", &UIHomeMenu::EndTime_txt),
        Slots::Bind("event_speech", &UIHomeMenu::Dialog_StartTime_txt),
        Slots::Bind("no_event", &UIHomeMenu::There_is_no_event),
        Slots::Bind("need_switch", &UIHomeMenu::_need_switch_rect),
        Slots::Bind("need_switch_text", &UIHomeMenu::_need_switch_txt),
        Slots::Bind("reward1_icon", &UIHomeMenu::firstRewardIcon),
        Slots::Bind("reward2_icon", &UIHomeMenu::secondRewardIcon),
        Slots::Bind("reward3_icon", &UIHomeMenu::thirdRewardIcon),
        Slots::Bind("reward1_text", &UIHomeMenu::firstRewardText),
        Slots::Bind("reward2_text", &UIHomeMenu::secondRewardText),
        Slots::Bind("reward3_text", &UIHomeMenu::thirdRewardText),
        Slots::Uses<ui::Button>("telegram_button"),
        Slots::Uses("event_card"),
        Slots::Uses("tabs"),
        Slots::Uses<ui::Image>("tab_missions"),
        Slots::Uses<ui::Image>("tab_adventure"),
        Slots::Uses<ui::Image>("tab_event"),
        Slots::Uses("slider"),
        Slots::Uses("mission_part"),
        Slots::Uses("adventure_part"),
        Slots::Uses("event_part"),
        Slots::Uses("mission_list"),
        Slots::Uses("adventure_list"),
        Slots::Uses("adventure_locked"),
        Slots::Uses<ui::Text>("adventure_locked_count"),
        Slots::Uses("event_locked"),
        Slots::Uses<ui::Text>("event_locked_count"),
        Slots::Uses<ui::Button>("switch_counter"),
        Slots::Uses<ui::Image>("switch_icon"),
        Slots::Uses<ui::Text>("switch_text"),
        Slots::Uses<ui::Button>("record_counter"),
        Slots::Uses<ui::Image>("record_icon"),
        Slots::Uses<ui::Text>("record_text"),
        Slots::Uses<ui::Image>("home_banner"),
        Slots::Uses<ui::Image>("home_video"),
    });
    return slots;
}

// Without a type argument this gives the slot's object, which is what the callers need in order to
// add a component to it.
template <typename T = engine::GameObject>
T& Get(const BuiltSlots& built, const char* slot) {
    return screen_slots::Get<T>(built, slot);
}

// Clearing first leaves the button with this one action, however often it is wired.
void OnClick(ui::Button& button, std::function<void()> action) {
    button.onClick().RemoveAllListeners();
    button.onClick().AddListener(std::move(action));
}

// The slider must exist already, because the shower keeps a pointer to it and slides through it.
// The root is still inactive here, so the fields are set before LevelsShower wakes.
LevelsShower& BuildTabs(const BuiltSlots& built, UIHomeMenu& home, SliderLevels& slider) {
    auto& shower = Get(built, "tabs").AddComponent<LevelsShower>();
    shower._sliderLevels = &slider;
    shower._TabBtnsParent = Get(built, "tabs").GetComponent<ui::LayoutGroup>();
    shower._taxiTabBtn = &Get<ui::RectTransform>(built, "tab_missions");
    shower._adventureTabBtn = &Get<ui::RectTransform>(built, "tab_adventure");
    shower._eventTabBtn = &Get<ui::RectTransform>(built, "tab_event");
    shower._taxiTabBtnImg = &Get<ui::Image>(built, "tab_missions");
    shower._adventureTabBtnImg = &Get<ui::Image>(built, "tab_adventure");
    shower._eventTabBtnImg = &Get<ui::Image>(built, "tab_event");
    // The lambda copies the level type and holds `home` by reference; the home component sits on
    // the root above these buttons.
    for (const Tab& tab : kTabs)
        OnClick(*Get(built, tab.slot).GetComponent<ui::Button>(),
                [&home, type = tab.type] { home.OnMainTabBtnsClick(type); });
    return shower;
}

// SliderLevels::Awake reads the canvas size and moves the three parts, so these fields must be set
// while the root is inactive. `homeRect` is the root's own rect, and each part is given its size.
SliderLevels& BuildSlider(const BuiltSlots& built, ui::RectTransform& homeRect) {
    auto& slider = Get(built, "slider").AddComponent<SliderLevels>();
    slider._homeMenuCanvas = &homeRect;
    slider._missionPart = &Get<ui::RectTransform>(built, "mission_part");
    slider._adventurePart = &Get<ui::RectTransform>(built, "adventure_part");
    slider._eventPart = &Get<ui::RectTransform>(built, "event_part");
    return slider;
}

void BuildCounters(const BuiltSlots& built) {
    for (const Counter& counter : kCounters) {
        auto& viewer = Get(built, counter.slot).AddComponent<ResourceViewer>();
        viewer._resourceType = counter.type;
        viewer._resourceIcon = &Get<ui::RectTransform>(built, counter.icon);
        viewer._resourceViwerTxt = &Get<ui::Text>(built, counter.text);
    }
    // The UIManager is looked up at the tap, not while building, so the screen can be built before
    // it exists; a tap without one does nothing.
    OnClick(Get<ui::Button>(built, "switch_counter"), [] {
        if (UIManager::Instance) UIManager::Instance->OpenMisstionSwitchPopup();
    });
    OnClick(Get<ui::Button>(built, "record_counter"), [] {
        if (UIManager::Instance) UIManager::Instance->OpenAdventureRecordPopup();
    });
}

// Makes a copy of the named carousel template as a child of the slot's object. The template must
// carry a RecyclableScroll on its top object, since the result is dereferenced at once.
RecyclableScroll& BuildCarousel(const BuiltSlots& built, const char* slot, const char* carousel) {
    engine::GameObject& holder = Get(built, slot);
    return *holder.engine().Instantiate(carousel, &holder.transform()).GetComponent<RecyclableScroll>();
}

// Runs after the slots are bound and the event card is set up, as the level manager takes the
// garage button and the home menu from `home`. Its object is a child of the screen's root and so
// goes with the screen.
void BuildLevelMenu(engine::GameObject& homeRoot, const BuiltSlots& built, UIHomeMenu& home) {
    engine::GameObject& object = homeRoot.engine().CreateObject("Level Manager", &homeRoot.transform());
    // Its start needs every field, so it wakes once they are set.
    object.SetActive(false);
    auto& levels = object.AddComponent<LevelManager>();
    levels._missionRecyclableScroll =
        &BuildCarousel(built, "mission_list", level_lists::kMissionCarousel);
    levels._adventureRecyclableScroll =
        &BuildCarousel(built, "adventure_list", level_lists::kAdventureCarousel);
    // Filled by the slot binding in Build, so it is empty if this runs earlier.
    levels._garageBtnn = home._garageBtn;
    levels._UIHomeMenuCs = &home;
    levels._lockedPanelInAdventurePart = &Get(built, "adventure_locked");
    levels._lockedPanelInEventPart = &Get(built, "event_locked");
    levels._NeedSwitchToOpen_lockedPanelInAdventurePart_txt =
        &Get<ui::Text>(built, "adventure_locked_count");
    levels._NeedSwitchToOpen_lockedPanelInEventPart_txt =
        &Get<ui::Text>(built, "event_locked_count");
    object.SetActive(true);
}

}  // namespace

void Check(const ScreenLayout& layout) { HomeSlots().Check(layout); }

// The order matters: the slots are bound first because the later steps read them, the slider comes
// before the tabs that point to it, and the level menu comes last.
void Build(engine::GameObject& place) {
    engine::GameObject& root = place.engine().CreateObject("Home Screen", &place.transform());
    // The screen's parts wake together once the tree is built and bound.
    root.SetActive(false);
    root.AddComponent<MainMenuManager>();
    auto& home = root.AddComponent<UIHomeMenu>();
    // Creates the tree from the screen file and fills the fields of `home` named by Bind in
    // HomeSlots. The lines below dereference some of those fields directly.
    const BuiltSlots built = menu_screens::Build(root, kScreen, HomeSlots(), home);
    home.eventNotStartedUI = &Get(built, "event_card").AddComponent<GrayscaleUI>();
    SliderLevels& slider = BuildSlider(built, *root.GetComponent<ui::RectTransform>());
    home._levelsShower = &BuildTabs(built, home, slider);
    BuildCounters(built);
    // Places the server may fill with a picture or a looping clip; hidden until it does.
    for (const char* place : {"home_banner", "home_video"})
        Get(built, place).AddComponent<RemoteAssetPlacementImage>(place);
    // Only the garage and settings buttons are wired here; UIHomeMenu::Awake wires the shop and
    // event buttons when the root wakes.
    OnClick(*home._garageBtn, [&home] { home.OnGarageBtnClick(); });
    OnClick(*home._settingBtn, [&home] { home.OnSettingBtnClick(); });
    // The setting is read at each tap, so a changed channel applies without rebuilding the screen.
    OnClick(Get<ui::Button>(built, "telegram_button"), [] {
        UIHomeMenu::openTelegramLink(
            engine::Settings::Current().GetString(kTelegramSetting, kTelegramDefault));
    });
    // Comes before the level menu, so that UIHomeMenu has registered itself and SliderLevels has
    // placed its parts when the level manager starts. Under an inactive root the level manager
    // could not wake.
    root.SetActive(true);
    BuildLevelMenu(root, built, home);
}

}  // namespace home_screen
