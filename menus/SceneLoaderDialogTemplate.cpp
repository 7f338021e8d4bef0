// The scene loader's dialog template: the generic dialog's look with a close button, title,
// description and a single confirm button.
#include "menus/DialogLook.h"
#include "menus/MenuTemplates.h"
#include "menus/SceneLoaderMiniDialogPopup.h"

void BuildSceneLoaderMiniDialogPopup(engine::GameObject& root) {
    using namespace dialog_look;
    CoverParent(root);
    auto& dialog = root.AddComponent<SceneLoaderMiniDialogPopup>();
    engine::GameObject& panel = BuildFrame(root, dialog);
    dialog.__closeBtn = &BuildCloseButton(BuildDecorRow(panel));
    dialog.titleTxt = &BuildTitle(panel);
    dialog.DescTxt = &BuildDescription(panel, "Desc");
    const ui_build::CaptionedButton confirm =
        BuildRowButton(BuildButtonRow(panel), "ConfirmBtn", "btn_ok");
    dialog.confirmBtn = &confirm.button;
    dialog.ConfirmBtnTxt = &confirm.caption;
}
