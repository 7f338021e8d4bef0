// Registering the account and settings popups.
#include "menus/AccountPopups.h"

#include "menus/AudioPopupMenu.h"
#include "menus/CreatorsPopupMenu.h"
#include "menus/GenderFormPopup.h"
#include "menus/RatingPopupMenu.h"
#include "menus/RecoverAccountPopupMenu.h"
#include "menus/SetEmailPopup.h"
#include "menus/SetNameAndPlateCodePopupMenu.h"
#include "menus/SetPhoneNumberPopup.h"
#include "menus/SettingPopupMenu.h"

namespace account_popups {

// Pairs the screen name of each account popup with checks made from that popup's slot table. The
// same nine popups appear here and in RegisterTemplates, and the two lists are kept by hand, so a
// new popup needs an entry in both. The list is built anew on each call and belongs to the caller.
std::vector<menu_screens::KnownScreen> Screens() {
    using menu_screens::Checks;
    return {
        {SettingPopupMenu::kScreenName, Checks(SettingSlots())},
        {AudioPopupMenu::kScreenName, Checks(AudioSlots())},
        {CreatorsPopupMenu::kScreenName, Checks(CreatorsSlots())},
        {RatingPopupMenu::kScreenName, Checks(RatingSlots())},
        {SetEmailPopup::kScreenName, Checks(SetEmailSlots())},
        {SetPhoneNumberPopup::kScreenName, Checks(SetPhoneNumberSlots())},
        {RecoverAccountPopupMenu::kScreenName, Checks(RecoverAccountSlots())},
        {SetNameAndPlateCodePopupMenu::kScreenName, Checks(NameAndPlateSlots())},
        {GenderFormPopup::kScreenName, Checks(GenderFormSlots())},
    };
}

// Hands the registry a name and the address of a builder for each popup; no popup is built here.
// Code that opens a popup has to use the same kTemplateName constant, and the registry passed in
// receives all nine in one call.
void RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(SettingPopupMenu::kTemplateName, &BuildSettingPopupMenu);
    templates.Register(AudioPopupMenu::kTemplateName, &BuildAudioPopupMenu);
    templates.Register(CreatorsPopupMenu::kTemplateName, &BuildCreatorsPopupMenu);
    templates.Register(RatingPopupMenu::kTemplateName, &BuildRatingPopupMenu);
    templates.Register(SetEmailPopup::kTemplateName, &BuildSetEmailPopup);
    templates.Register(SetPhoneNumberPopup::kTemplateName, &BuildSetPhoneNumberPopup);
    templates.Register(RecoverAccountPopupMenu::kTemplateName, &BuildRecoverAccountPopupMenu);
    templates.Register(SetNameAndPlateCodePopupMenu::kTemplateName,
                       &BuildSetNameAndPlateCodePopupMenu);
    templates.Register(GenderFormPopup::kTemplateName, &BuildGenderFormPopup);
}

}  // namespace account_popups
