// The home screen, built from data/ui/screens/home.json into the main menu's "home" place: the
// tab bar, the three sliding level parts with the level menu's carousels, the event card, the
// buttons and the switch and adventure-record counters.
#pragma once

#include "engine/core/GameObject.h"

class ScreenLayout;

namespace home_screen {

inline constexpr const char* kScreen = "home";

/// Checks the screen file against the slots the code binds.
void Check(const ScreenLayout& layout);
/// Builds the screen under `place`, then its level menu, which starts at once and may queue
/// windows: the shell, the popup factory and the story manager must exist before.
void Build(engine::GameObject& place);

}  // namespace home_screen
