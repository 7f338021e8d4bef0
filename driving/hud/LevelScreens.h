// The level's screen files (data/ui/screens/): the HUD with its dials and mini-maps, the pause
// and purchase menus, and the stop panel with its mode parts. Each check throws
// engine::data::DataFileError naming the file and the first slot its code binds that it lacks.
#pragma once

class ScreenLayout;

namespace level_screens {

inline constexpr const char* kHud = "level-hud";
inline constexpr const char* kPauseMenu = "pause-menu";
inline constexpr const char* kPurchaseMenu = "purchase-menu";
inline constexpr const char* kStopPanel = "stop-panel";
inline constexpr const char* kStopPanelMission = "stop-panel-mission";
inline constexpr const char* kStopPanelAdventure = "stop-panel-adventure";

void CheckHud(const ScreenLayout& layout);
void CheckPauseMenu(const ScreenLayout& layout);
void CheckPurchaseMenu(const ScreenLayout& layout);
void CheckStopPanel(const ScreenLayout& layout);
void CheckStopPanelMission(const ScreenLayout& layout);
void CheckStopPanelAdventure(const ScreenLayout& layout);

}  // namespace level_screens
