// Building the story windows.
#include "driving/hud/StoryScreens.h"

#include "driving/hud/MenuAnimator.h"
#include "driving/hud/StoryHandlerLevel.h"
#include "driving/hud/StoryHandlerMainMenu.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/MenuScreens.h"

namespace story_screens {
namespace {

namespace ui = engine::ui;

/// The slots both windows bind, with the window's own background button.
template <typename Window>
std::vector<typename ScreenSlots<Window>::Slot> WindowSlots(
    engine::Ref<ui::Button> Window::*backgroundButton) {
    using Slots = ScreenSlots<Window>;
    using W = StoryWindow;
    // The fields come from the shared base class, except the background button, which each window
    // class declares for itself and passes in as a member pointer. The list is returned by value
    // so that the caller can add its own picture slot before making the table.
    return {
        Slots::Bind("window", &W::_storyCanvas),
        Slots::Bind("background", backgroundButton),
        Slots::Bind("left", &W::_leftSide),
        Slots::Bind("left_portrait", &W::_leftCharachter_img),
        Slots::Bind("left_name", &W::_leftCharachterName_txt),
        Slots::Bind("right", &W::_rightSide),
        Slots::Bind("right_portrait", &W::_rightCharachter_img),
        Slots::Bind("right_name", &W::_rightCharachterName_txt),
        Slots::Bind("dialog_text", &W::_dialogTxt),
        Slots::Bind("next", &W::_nextBtnDialog),
        Slots::Bind("skip", &W::_skipBtnDialog),
    };
}

const ScreenSlots<StoryHandlerLevel>& LevelSlots() {
    using Slots = ScreenSlots<StoryHandlerLevel>;
    // The lambda runs on the first call only, and later calls share the finished table.
    static const Slots slots = [] {
        auto list = WindowSlots<StoryHandlerLevel>(&StoryHandlerLevel::_backgroundBtn);
        // This window has no field for the picture, but the slot must still be listed, because
        // AddWindow fetches it by name to switch it off.
        list.push_back(Slots::Uses<ui::Image>("background_picture"));
        return Slots(std::move(list));
    }();
    return slots;
}

const ScreenSlots<StoryHandlerMainMenu>& MainMenuSlots() {
    using Slots = ScreenSlots<StoryHandlerMainMenu>;
    static const Slots slots = [] {
        auto list = WindowSlots<StoryHandlerMainMenu>(&StoryHandlerMainMenu::_backgroundBtnDialog);
        // Bound to a field here, since ShowMainMenuStory sets a new sprite on it for each story.
        list.push_back(
            Slots::Bind("background_picture", &StoryHandlerMainMenu::_backgroundImgDialog));
        return Slots(std::move(list));
    }();
    return slots;
}

// Each call creates a new canvas, so every window gets its own. Anchors from 0 to 1 on both axes
// stretch it over the full area.
engine::GameObject& AddCanvas(engine::Engine& engine) {
    engine::GameObject& canvas = engine.CreateObject("Story (Canvas)");
    canvas.AddComponent<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    canvas.AddComponent<ui::Canvas>().SetSortOrder(kSortOrder);
    canvas.AddComponent<ui::CanvasScaler>();
    return canvas;
}

/// The window's group fades in on "Show" and out on "Hide".
void AddAnimator(engine::GameObject& window) {
    window.AddComponent<MenuAnimator>();
    // Starts invisible, so switching the canvas object on shows nothing until the "Show" trigger
    // fades it in.
    window.AddComponent<ui::CanvasGroup>().SetAlpha(0);
}

// Creates the canvas, the root object under it, the window component and then the layout's
// objects. The component has to exist before the build, which fills its fields.
template <typename Window>
Window& AddWindow(engine::Engine& engine, const ScreenSlots<Window>& slots, bool withPicture) {
    // The window's object stays on while its canvas switches on and off, so its routines run.
    engine::GameObject& root = engine.CreateObject("Story window", &AddCanvas(engine).transform());
    root.AddComponent<ui::RectTransform>();
    Window& window = root.AddComponent<Window>();
    const BuiltSlots built = menu_screens::Build(root, kStoryDialog, slots, window);
    screen_slots::Get(built, "background_picture").SetActive(withPicture);
    // Relies on the build having bound "window", as _storyCanvas is dereferenced without a test.
    AddAnimator(*window._storyCanvas);
    return window;
}

}  // namespace

// One layout serves both windows, so it has to satisfy both tables. The level's table is tried
// first, and a slot missing from both is reported from there.
void Check(const ScreenLayout& layout) {
    LevelSlots().Check(layout);
    MainMenuSlots().Check(layout);
}

StoryHandlerLevel& AddLevelWindow(engine::Engine& engine) {
    // Over the level itself the story needs no picture behind it.
    return AddWindow(engine, LevelSlots(), false);
}

StoryHandlerMainMenu& AddMainMenuWindow(engine::Engine& engine) {
    return AddWindow(engine, MainMenuSlots(), true);
}

}  // namespace story_screens
