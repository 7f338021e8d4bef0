// Building the menu tutorials' overlay.
#include "menus/tutorial/TutorialScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/MenuScreens.h"
#include "menus/tutorial/TutorialMask.h"
#include "menus/tutorial/TutorialSystem.h"
#include "menus/tutorial/TutorialsFile.h"

namespace tutorial_screen {
namespace {

namespace ui = engine::ui;
using Slots = ScreenSlots<TutorialSystem>;

// Order is left, right, bottom, top, the order TutorialMask's strips expect: AddToMainMenu fills
// them by index, and OverlaySlots names each one by its position here.
constexpr const char* kStrips[] = {"mask_left", "mask_right", "mask_bottom", "mask_top"};

// One table serves both Check and the build, so a layout that passes the check has the slots the
// build needs. Bind ties a slot to a member of the system; Uses only requires the slot, which
// AddToMainMenu then fetches by name.
const Slots& OverlaySlots() {
    using T = TutorialSystem;
    static const Slots slots({
        Slots::Bind("background", &T::bgButton),
        Slots::Uses("darkening"),
        Slots::Uses<ui::Image>(kStrips[0]),
        Slots::Uses<ui::Image>(kStrips[1]),
        Slots::Uses<ui::Image>(kStrips[2]),
        Slots::Uses<ui::Image>(kStrips[3]),
        Slots::Bind("highlight", &T::maskHighlight),
        Slots::Bind("text_box", &T::textBoxDialog),
        Slots::Bind("text", &T::tutorialText),
        Slots::Bind("character", &T::discriptionDialogCharachterIamge),
        Slots::Bind("hand", &T::handIndicator),
        Slots::Bind("continue", &T::skipStepBtn),
        Slots::Bind("press_area", &T::confirmBtn),
    });
    return slots;
}

}  // namespace

void Check(const ScreenLayout& layout) { OverlaySlots().Check(layout); }

TutorialSystem& AddToMainMenu(engine::Engine& engine) {
    engine::GameObject& overlay = engine.CreateObject("Tutorial (Canvas)");
    overlay.AddComponent<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    overlay.AddComponent<ui::Canvas>().SetSortOrder(kSortOrder);
    overlay.AddComponent<ui::CanvasScaler>();
    // Beside the overlay, not on it: its routines run while the overlay is hidden.
    auto& system = engine.CreateObject("Tutorial system").AddComponent<TutorialSystem>();
    const TutorialTable& table = tutorials_file::Get();
    system._numberOfSwitchToShowUpgradeBarbandTutorial =
        table._numberOfSwitchToShowUpgradeBarbandTutorial;
    // A copy on purpose: a running step stores the controls it finds in itself, and those belong
    // to this menu, not to the shared table.
    system.tutorials = table.tutorials;
    // Has to come before the mask is set up, because building the screen is what fills
    // maskHighlight, the rect the hole follows.
    const BuiltSlots built = menu_screens::BuildUnder(overlay, kScreen, OverlaySlots(), system);
    engine::GameObject& darkening = screen_slots::Get(built, "darkening");
    system.maskPanelBg = &darkening.AddComponent<ui::CanvasGroup>();
    auto& mask = darkening.AddComponent<TutorialMask>();
    mask.hole = system.maskHighlight;
    for (std::size_t i = 0; i < mask.strips.size(); ++i)
        mask.strips[i] = screen_slots::Get(built, kStrips[i]).GetComponent<ui::RectTransform>();
    // Hidden on its own as well as through the overlay: ShowTutorial shows the canvas, while a
    // step shows the darkening only if it asks for it.
    darkening.SetActive(false);
    system.canvas = &overlay;
    overlay.SetActive(false);
    return system;
}

}  // namespace tutorial_screen
