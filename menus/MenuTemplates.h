// The interface's looks: the sprite file loaded at start and the templates of the toast
// overlay, the top bar, the generic dialog and the scene loader's dialog, built from the
// sprites' names.
#pragma once

#include <filesystem>

namespace engine {
class Engine;
class GameObject;
class TemplateRegistry;
}  // namespace engine

/// Loads the sprite file and registers the templates. A damaged sprite file throws
/// engine::data::DataFileError, which stops the start.
void SetUpMenuLooks(engine::Engine& engine, const std::filesystem::path& spritesFile);
void RegisterMenuTemplates(engine::TemplateRegistry& templates);

// The builders, one per template.
void BuildAllertUI(engine::GameObject& root);
void BuildTopCanvas(engine::GameObject& root);
void BuildMiniDialogPopupMenu(engine::GameObject& root);
void BuildSceneLoaderMiniDialogPopup(engine::GameObject& root);
