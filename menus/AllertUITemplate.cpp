// The toast overlay's template: a canvas above every other with the toast, the loading box
// and the test-user label.
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/AllertUI.h"
#include "menus/LoadingSpinner.h"
#include "menus/MenuTemplates.h"
#include "menus/UiBuild.h"
#include "menus/UiPalette.h"

namespace {
using namespace ui_build;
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

void BuildToast(engine::GameObject& root, AllertUI& overlay) {
    ui::Image& box =
        Picture(root, "Toast", Place{{0.5f, 0.12f}, {0.5f, 0.12f}, {0.5f, 0.5f}, {}, {560, 100}},
                "toast_box");
    box.SetRaycastTarget(false);
    engine::GameObject& toast = box.gameObject();
    auto& column = toast.AddComponent<ui::VerticalLayoutGroup>();
    column.SetPadding({28, 28, 18, 18});
    column.SetControlChildSize(ui::Axis::Horizontal, true);
    column.SetControlChildSize(ui::Axis::Vertical, true);
    toast.AddComponent<ui::ContentSizeFitter>().SetFit(ui::Axis::Vertical,
                                                       ui::ContentSizeFitter::Fit::PreferredSize);
    ui::Text& text = Label(toast, "Text", Place{}, "", 26);
    text.SetWrap(true);
    text.SetColor(ui_palette::kText);
    AddPopAnimator(toast, static_cast<float>(AllertUI::kToastHideSeconds));
    toast.SetActive(false);
    overlay._allertMessage = &toast;
    overlay._allertMessageTxt = &text;
}

void BuildMiniLoading(engine::GameObject& root, AllertUI& overlay) {
    ui::Image& box =
        Picture(root, "MiniLoading", Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {420, 96}},
                "loading_box");
    engine::GameObject& loading = box.gameObject();
    // The spinner leads the line, on the right as Persian reads.
    ui::Image& spinner =
        Picture(loading, "Spinner", Place{{1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-48, 0}, {52, 52}},
                "loading_spinner");
    spinner.gameObject().AddComponent<LoadingSpinner>();
    ui::Text& text =
        Label(loading, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-36, 0}, {-104, 0}}, "", 24);
    text.SetColor(ui_palette::kText);
    AddPopAnimator(loading, static_cast<float>(AllertUI::kMiniLoadingHideSeconds));
    loading.SetActive(false);
    overlay._miniLoading = &loading;
    overlay._miniLoading_text = &text;
}

}  // namespace

void BuildAllertUI(engine::GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    root.AddComponent<ui::Canvas>().SetSortOrder(kOverlaySortOrder);
    root.AddComponent<ui::CanvasScaler>();
    auto& overlay = root.AddComponent<AllertUI>();
    BuildToast(root, overlay);
    BuildMiniLoading(root, overlay);
    ui::Text& hint = Label(root, "TestHint", Place{{0, 1}, {0, 1}, {0, 1}, {12, -8}, {320, 30}}, "",
                           18, ui::Alignment::UpperLeft);
    hint.SetColor(ui_palette::kTitle);
    hint.gameObject().SetActive(false);
    overlay.testHintUser = &hint;
}
