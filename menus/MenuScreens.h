// The menus' screen files (data/ui/screens/*.json), read and checked against the slots their
// code binds at start, and built into templates.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "menus/ScreenLayout.h"
#include "menus/ScreenSlots.h"

class MiniDialogPopupMenu;
class SceneLoaderMiniDialogPopup;

namespace menu_screens {

inline constexpr const char* kMiniDialog = "mini-dialog";
inline constexpr const char* kSceneLoaderDialog = "scene-loader-dialog";

/// Reads every screen of `folder` that the menus build and checks its slots. Throws
/// engine::data::DataFileError naming the file and the path or the slot.
void Load(const std::filesystem::path& folder);
/// A screen Load read; throws std::logic_error before Load.
const ScreenLayout& Get(std::string_view name);

/// Makes `root` a `Screen` built from the named screen, with its fields bound.
template <typename Screen>
Screen& Build(engine::GameObject& root, std::string_view name, const ScreenSlots<Screen>& slots) {
    const ScreenLayout& layout = Get(name);
    root.AddComponent<engine::ui::RectTransform>();
    Screen& screen = root.AddComponent<Screen>();
    slots.Bind(screen, layout.Build(root));
    return screen;
}

}  // namespace menu_screens

// The slots of each screen, next to its template.
const ScreenSlots<MiniDialogPopupMenu>& MiniDialogSlots();
const ScreenSlots<SceneLoaderMiniDialogPopup>& SceneLoaderDialogSlots();
