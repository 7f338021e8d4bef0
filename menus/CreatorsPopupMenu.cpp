// The credits popup's links.
#include "menus/CreatorsPopupMenu.h"

#include "menus/MenuScreens.h"
#include "menus/SocialPages.h"

// Gives the credits popup its two site links and ties its screen parts to its members. Start runs
// the base's setup, then adds a listener to each link button that is there; the slot table pairs
// part names with members for the screen builder.
void CreatorsPopupMenu::Start() {
    PopupMenu::Start();
    if (_soundEffectsSiteBtn)
        _soundEffectsSiteBtn->onClick().AddListener(
            [] { social_pages::Open(social_pages::kSoundEffectsSite); });
    if (_mediaSiteBtn)
        _mediaSiteBtn->onClick().AddListener([] { social_pages::Open(social_pages::kMediaSite); });
}

const ScreenSlots<CreatorsPopupMenu>& CreatorsSlots() {
    using Slots = ScreenSlots<CreatorsPopupMenu>;
    using D = CreatorsPopupMenu;
    // Built once, on the first call; the returned reference stays valid for later callers.
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("close", &D::__closeBtn),
        Slots::Bind("sound_effects_site", &D::_soundEffectsSiteBtn),
        Slots::Bind("media_site", &D::_mediaSiteBtn),
    });
    return slots;
}

void BuildCreatorsPopupMenu(engine::GameObject& root) {
    menu_screens::Build(root, CreatorsPopupMenu::kScreenName, CreatorsSlots());
}
