// The loaded screens, by name.
#include "menus/MenuScreens.h"

#include <map>
#include <stdexcept>
#include <string>

#include "menus/MiniDialogPopupMenu.h"
#include "menus/SceneLoaderMiniDialogPopup.h"

namespace menu_screens {
namespace {

std::map<std::string, ScreenLayout, std::less<>>& Loaded() {
    static std::map<std::string, ScreenLayout, std::less<>> screens;
    return screens;
}

template <typename Screen>
void Read(std::map<std::string, ScreenLayout, std::less<>>& into,
          const std::filesystem::path& folder, const char* name, const ScreenSlots<Screen>& slots) {
    ScreenLayout layout = ScreenLayout::Load(folder / (std::string(name) + ".json"));
    slots.Check(layout);
    into.insert_or_assign(name, std::move(layout));
}

}  // namespace

void Load(const std::filesystem::path& folder) {
    std::map<std::string, ScreenLayout, std::less<>> screens;
    Read(screens, folder, kMiniDialog, MiniDialogSlots());
    Read(screens, folder, kSceneLoaderDialog, SceneLoaderDialogSlots());
    Loaded() = std::move(screens);
}

const ScreenLayout& Get(std::string_view name) {
    const auto found = Loaded().find(name);
    if (found == Loaded().end())
        throw std::logic_error("the screen '" + std::string(name) + "' is not loaded");
    return found->second;
}

}  // namespace menu_screens
