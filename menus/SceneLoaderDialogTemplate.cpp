// The scene loader's dialog: the generic dialog's look with a close button, title, description
// and a single confirm button, built from data/ui/screens/scene-loader-dialog.json.
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"
#include "menus/SceneLoaderMiniDialogPopup.h"

const ScreenSlots<SceneLoaderMiniDialogPopup>& SceneLoaderDialogSlots() {
    using Slots = ScreenSlots<SceneLoaderMiniDialogPopup>;
    using D = SceneLoaderMiniDialogPopup;
    static const Slots slots({
        Slots::Bind("backdrop", &D::__backGround),
        Slots::Bind("panel", &D::__panelRect),
        Slots::Bind("close", &D::__closeBtn),
        Slots::Bind("title", &D::titleTxt),
        Slots::Bind("desc_text", &D::DescTxt),
        Slots::Bind("confirm", &D::confirmBtn),
        Slots::Bind("confirm_text", &D::ConfirmBtnTxt),
    });
    return slots;
}

void BuildSceneLoaderMiniDialogPopup(engine::GameObject& root) {
    menu_screens::Build(root, menu_screens::kSceneLoaderDialog, SceneLoaderDialogSlots());
}
