// The interface's looks: the sprite and screen files loaded at start and the templates of the
// toast overlay, the top bar, the generic dialog, the scene loader's dialog and its loading screen,
// the reward popup, the flying reward icons and the falling confetti, built from the sprites'
// names (the dialogs and the loading screen from their screen files).
#pragma once

#include <filesystem>

namespace engine {
class Engine;
class GameObject;
class TemplateRegistry;
}  // namespace engine

/// Loads `uiFolder`'s sprite file, screens and dialog icon table and registers the templates. A
/// damaged file throws engine::data::DataFileError, which stops the start.
void SetUpMenuLooks(engine::Engine& engine, const std::filesystem::path& uiFolder);
void RegisterMenuTemplates(engine::TemplateRegistry& templates);

// The builders, one per template.
void BuildAllertUI(engine::GameObject& root);
void BuildTopCanvas(engine::GameObject& root);
void BuildMiniDialogPopupMenu(engine::GameObject& root);
void BuildSceneLoaderMiniDialogPopup(engine::GameObject& root);
void BuildResourceCollectingMainMenu(engine::GameObject& root);
void BuildCollectedResourcePopupMenu(engine::GameObject& root);
void BuildFallingConfetti(engine::GameObject& root);
