// The toast overlay's template: a canvas above every other with the toast, the loading box
// and the test-user label, built from data/ui/screens/toast.json.
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "menus/AllertUI.h"
#include "menus/LoadingSpinner.h"
#include "menus/MenuScreens.h"
#include "menus/MenuTemplates.h"

namespace {
using engine::render::AnimationClip;
using engine::render::Curve;

constexpr int kOverlaySortOrder = 500;

/// A small pop on show and a shrink on hide; both rest at full size, so the overlay still reads
/// correctly while the game is paused (animators run on game time).
void AddPopAnimator(engine::GameObject& box, float hideSeconds) {
    auto& animator = box.AddComponent<engine::render::Animator>();
    animator.AddState("Show",
                      AnimationClip{.duration = 0.18f,
                                    .scale = Curve{{0.0f, 1.0f}, {0.08f, 1.06f}, {0.18f, 1.0f}}});
    animator.AddState("Hide", AnimationClip{.duration = hideSeconds,
                                            .scale = Curve{{0.0f, 1.0f}, {hideSeconds, 0.85f}}});
    animator.AddTrigger("Show", "Show");
    animator.AddTrigger("Hide", "Hide");
}

}  // namespace

const ScreenSlots<AllertUI>& ToastSlots() {
    using Slots = ScreenSlots<AllertUI>;
    static const Slots slots({
        Slots::Bind("toast", &AllertUI::_allertMessage),
        Slots::Bind("toast_text", &AllertUI::_allertMessageTxt),
        Slots::Bind("mini_loading", &AllertUI::_miniLoading),
        Slots::Bind("mini_loading_text", &AllertUI::_miniLoading_text),
        Slots::Uses("spinner"),
        Slots::Bind("test_hint", &AllertUI::testHintUser),
    });
    return slots;
}

void BuildAllertUI(engine::GameObject& root) {
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Canvas>().SetSortOrder(kOverlaySortOrder);
    root.AddComponent<engine::ui::CanvasScaler>();
    auto& overlay = root.AddComponent<AllertUI>();
    const BuiltSlots built = menu_screens::Build(root, menu_screens::kToast, ToastSlots(), overlay);
    AddPopAnimator(*overlay._allertMessage, static_cast<float>(AllertUI::kToastHideSeconds));
    AddPopAnimator(*overlay._miniLoading, static_cast<float>(AllertUI::kMiniLoadingHideSeconds));
    screen_slots::Get(built, "spinner").AddComponent<LoadingSpinner>();
}
