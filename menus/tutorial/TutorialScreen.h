// The menu tutorials' overlay (data/ui/screens/tutorial-overlay.json) on a canvas of its own
// above the popups and the top bar, with the tutorial system and its tutorials from
// data/ui/tutorials.json.
#pragma once

class ScreenLayout;
class TutorialSystem;

namespace engine {
class Engine;
}

namespace tutorial_screen {

inline constexpr const char* kScreen = "tutorial-overlay";
/// Above the popups (100) and the top bar (150), under the loading screen and the toasts.
inline constexpr int kSortOrder = 300;

/// Throws engine::data::DataFileError naming the file and the first slot it lacks.
void Check(const ScreenLayout& layout);
/// Adds the overlay, hidden, and the system that shows it to the main menu being built.
TutorialSystem& AddToMainMenu(engine::Engine& engine);

}  // namespace tutorial_screen
