// Loading the looks and registering the interface templates.
#include "menus/MenuTemplates.h"

#include "driving/hud/ConfirmExitPopupMenu.h"
#include "core/SceneLoaderScreen.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteFile.h"
#include "garage/GaragePopupTemplates.h"
#include "garage/SelectDriverPopup.h"
#include "garage/screen/GarageScreen.h"
#include "menus/AccountPopups.h"
#include "menus/AdminGrantDataPopupMenu.h"
#include "menus/AllertUI.h"
#include "menus/CollectedResourcePopupMenu.h"
#include "menus/DialogIcons.h"
#include "menus/FallingConfetti.h"
#include "menus/MenuScreens.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/ResourceCollectingMainMenu.h"
#include "menus/SceneLoaderMiniDialogPopup.h"
#include "menus/TopCanvasController.h"
#include "menus/levelcells/LevelListTemplates.h"
#include "menus/tutorial/TutorialsFile.h"

// Prepares the interface in one pass: sprites, screen layouts, dialog icons and tutorials are
// loaded from one folder, then a builder is registered under each template name. Registration only
// stores the pairs; a builder such as the generic dialog's fetches its layout when it runs, so the
// screens must be loaded by then. Because registration comes last, a load that throws leaves the
// templates unregistered.
void SetUpMenuLooks(engine::Engine& engine, const std::filesystem::path& uiFolder) {
    // The second argument is the folder above uiFolder, so the path must not end in a separator:
    // the parent of data/ui is data, but the parent of data/ui/ is data/ui.
    engine::render::SpriteFile::Load(uiFolder / "sprites.json", uiFolder.parent_path());
    menu_screens::Load(uiFolder / "screens");
    dialog_icons::Load(uiFolder / "dialog-icons.json");
    tutorials_file::Load(uiFolder / "tutorials.json");
    RegisterMenuTemplates(engine.templates());
}

// Registers single templates directly and leaves the level list, garage, loading screen and
// account modules to add their own. It reads no file itself.
void RegisterMenuTemplates(engine::TemplateRegistry& templates) {
    templates.Register(AllertUI::kTemplateName, &BuildAllertUI);
    templates.Register(TopCanvasController::kTemplateName, &BuildTopCanvas);
    templates.Register(MiniDialogPopupMenu::kTemplateName, &BuildMiniDialogPopupMenu);
    templates.Register(SceneLoaderMiniDialogPopup::kTemplateName, &BuildSceneLoaderMiniDialogPopup);
    templates.Register(ConfirmExitPopupMenu::kTemplateName, &BuildConfirmExitPopUp);
    level_lists::RegisterTemplates(templates);
    garage_screen::RegisterTemplates(templates);
    templates.Register(ResourceCollectingMainMenu::kTemplateName, &BuildResourceCollectingMainMenu);
    templates.Register(CollectedResourcePopupMenu::kTemplateName, &BuildCollectedResourcePopupMenu);
    templates.Register(AdminGrantDataPopupMenu::kTemplateName, &BuildAdminGrantDataPopupMenu);
    templates.Register(FallingConfetti::kTemplateName, &BuildFallingConfetti);
    templates.Register(SelectDriverPopup::kTemplateName, &BuildSelectDriverPopup);
    loading_screen::RegisterTemplate(templates);
    garage_popups::RegisterTemplates(templates);
    account_popups::RegisterTemplates(templates);
}
