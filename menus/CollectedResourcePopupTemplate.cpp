// The reward popup's template: the dimmed backdrop that closes it and a panel with the mode's
// title, the rank line, the car row and the resource rows right to left as Persian reads, built
// from data/ui/screens/reward-popup.json.
#include "engine/ui/CanvasGroup.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"

// Ties the slot names of the reward screen to the members of CollectedResourcePopupMenu and
// assembles the popup on a root object. The table is made on the first call and shared by later
// ones. BuildCollectedResourcePopupMenu adds the components to the root, then hands the table and
// the popup to menu_screens::Build. The popup later switches the bound titles and rows on and off
// for each show.
const ScreenSlots<CollectedResourcePopupMenu>& RewardPopupSlots() {
    using Slots = ScreenSlots<CollectedResourcePopupMenu>;
    using P = CollectedResourcePopupMenu;
    static const Slots slots({
        Slots::Bind("backdrop", &P::__backGround),
        Slots::Bind("title_purchase", &P::_titleSuccesfulPurchure),
        Slots::Bind("title_wheel", &P::_titleCollectedResourceOnWOF),
        Slots::Bind("title_event", &P::_titleCollectedEventReward),
        Slots::Bind("title_ad", &P::_titleAdReward),
        Slots::Bind("rank", &P::_eventRewardRankTxt),
        Slots::Bind("car", &P::_carReciveItem),
        Slots::Bind("car_image", &P::_carReciveItemImg),
        Slots::Bind("car_name", &P::_carRecieveItemTxt),
        Slots::Bind("gems", &P::_gemReciveItem),
        Slots::Bind("gems_text", &P::_gemRecieveItemTxt),
        Slots::Bind("coins", &P::_coinReciveItem),
        Slots::Bind("coins_text", &P::_coinRecieveItemTxt),
        Slots::Bind("money", &P::_moneyReciveItem),
        Slots::Bind("money_text", &P::_moneyRecieveItemTxt),
        Slots::Bind("nitro", &P::_nitroReciveItem),
        Slots::Bind("nitro_text", &P::_nitroRecieveItemTxt),
        Slots::Bind("emergency_fuel", &P::_eFuelReciveItem),
        Slots::Bind("emergency_fuel_text", &P::_e_FuelRecieveItemTxt),
        Slots::Bind("rope_bar", &P::_ropeBarReciveItem),
        Slots::Bind("rope_bar_text", &P::_ropeBarRecieveItemTxt),
    });
    return slots;
}

// The CanvasGroup has to sit on the root itself: the popup's Start looks for it on its own object
// and fades nothing without it. The popup is added before the build, which takes it together with
// its slots.
void BuildCollectedResourcePopupMenu(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::CanvasGroup>();
    auto& popup = root.AddComponent<CollectedResourcePopupMenu>();
    menu_screens::Build(root, menu_screens::kRewardPopup, RewardPopupSlots(), popup);
}
