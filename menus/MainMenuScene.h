// The main-menu scene, built in code: the menu shell with its screens, the top bar, the popup
// factory and the toast overlay.
#pragma once

namespace engine {
class Engine;
}

namespace main_menu {

inline constexpr const char* kSceneName = "MainMenu";

/// Registers the scene under kSceneName.
void Register(engine::Engine& engine);
/// Builds the scene's objects in the order they wake.
void Build(engine::Engine& engine);

}  // namespace main_menu
