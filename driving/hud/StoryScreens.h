// The story windows' screen (data/ui/screens/story-dialog.json), built on a canvas of their own
// for a mission level and for the main menu.
#pragma once

class ScreenLayout;
class StoryHandlerLevel;
class StoryHandlerMainMenu;

namespace engine {
class Engine;
}

namespace story_screens {

inline constexpr const char* kStoryDialog = "story-dialog";
/// Above the HUD and the menus, so the story takes every tap while it shows.
inline constexpr int kSortOrder = 40;

/// Throws engine::data::DataFileError naming the file and the first slot it lacks.
void Check(const ScreenLayout& layout);
/// The level's story window; it takes the root object's story when it wakes.
StoryHandlerLevel& AddLevelWindow(engine::Engine& engine);
/// The main menu's story window, with the story's background picture.
StoryHandlerMainMenu& AddMainMenuWindow(engine::Engine& engine);

}  // namespace story_screens
