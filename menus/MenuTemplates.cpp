// Loading the looks and registering the interface templates.
#include "menus/MenuTemplates.h"

#include "engine/core/Engine.h"
#include "menus/AllertUI.h"
#include "menus/MiniDialogPopupMenu.h"
#include "menus/SceneLoaderMiniDialogPopup.h"
#include "menus/TopCanvasController.h"
#include "menus/UiSprites.h"

void SetUpMenuLooks(engine::Engine& engine, const std::filesystem::path& spritesFile) {
    LoadUiSprites(spritesFile);
    RegisterMenuTemplates(engine.templates());
}

void RegisterMenuTemplates(engine::TemplateRegistry& templates) {
    templates.Register(AllertUI::kTemplateName, &BuildAllertUI);
    templates.Register(TopCanvasController::kTemplateName, &BuildTopCanvas);
    templates.Register(MiniDialogPopupMenu::kTemplateName, &BuildMiniDialogPopupMenu);
    templates.Register(SceneLoaderMiniDialogPopup::kTemplateName, &BuildSceneLoaderMiniDialogPopup);
}
