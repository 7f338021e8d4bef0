// The menus' screen files (data/ui/screens/*.json), read and checked against the slots their
// code binds at start, and built into templates.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "menus/ScreenLayout.h"
#include "menus/ScreenSlots.h"

class AllertUI;
class CollectedResourcePopupMenu;
class MiniDialogPopupMenu;
class SceneLoaderMiniDialogPopup;
class TopCanvasController;
class UIManager;

namespace menu_screens {

inline constexpr const char* kMainMenu = "main-menu";
inline constexpr const char* kMiniDialog = "mini-dialog";
inline constexpr const char* kRewardPopup = "reward-popup";
inline constexpr const char* kSceneLoaderDialog = "scene-loader-dialog";
inline constexpr const char* kToast = "toast";
inline constexpr const char* kTopBar = "top-bar";

/// A screen the game builds and the check of its file against the slots its code binds.
struct KnownScreen {
    const char* name;
    std::function<void(const ScreenLayout&)> check;
};

/// The check of a screen against `slots`.
template <typename Screen>
std::function<void(const ScreenLayout&)> Checks(const ScreenSlots<Screen>& slots) {
    return [&slots](const ScreenLayout& layout) { slots.Check(layout); };
}

/// Reads every screen of `folder` that the game builds and checks its slots. Throws
/// engine::data::DataFileError naming the file and the path or the slot.
void Load(const std::filesystem::path& folder);
/// A screen Load read; throws std::logic_error before Load.
const ScreenLayout& Get(std::string_view name);

/// Builds the named screen under `root`, made to cover its parent, and binds `screen`'s fields;
/// returns the slots for the objects the code adds its behaviour to.
template <typename Screen>
BuiltSlots Build(engine::GameObject& root, std::string_view name, const ScreenSlots<Screen>& slots,
                 Screen& screen) {
    BuiltSlots built = Get(name).Build(root);
    slots.Bind(screen, built);
    return built;
}

/// Makes `root` a `Screen` built from the named screen, with its fields bound.
template <typename Screen>
Screen& Build(engine::GameObject& root, std::string_view name, const ScreenSlots<Screen>& slots) {
    root.AddComponent<engine::ui::RectTransform>();
    Screen& screen = root.AddComponent<Screen>();
    Build(root, name, slots, screen);
    return screen;
}

/// Like Build, but adds the screen's nodes to `parent` as they are (a part of a panel).
template <typename Screen>
BuiltSlots BuildUnder(engine::GameObject& parent, std::string_view name,
                      const ScreenSlots<Screen>& slots, Screen& screen) {
    BuiltSlots built = Get(name).BuildUnder(parent);
    slots.Bind(screen, built);
    return built;
}

}  // namespace menu_screens

// The slots of each screen, next to its template.
const ScreenSlots<MiniDialogPopupMenu>& MiniDialogSlots();
const ScreenSlots<CollectedResourcePopupMenu>& RewardPopupSlots();
const ScreenSlots<SceneLoaderMiniDialogPopup>& SceneLoaderDialogSlots();
const ScreenSlots<AllertUI>& ToastSlots();
const ScreenSlots<UIManager>& MainMenuSlots();
/// The top bar's slots with those of each counter.
void CheckTopBarScreen(const ScreenLayout& layout);
