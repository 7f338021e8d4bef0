// Top bar slides and fades.
#include "menus/TopCanvasController.h"

#include "engine/tween/Tween.h"

namespace {
constexpr float kRestingY = -50.0f;
constexpr float kOffscreenMargin = 50.0f;

void Fade(engine::ui::CanvasGroup& group, float to, float duration) {
    // An earlier fade still running would write the same alpha, so it is ended first; the new one
    // starts from the alpha reached.
    engine::Tweens::Kill(group);
    engine::Tweens::To(
        &group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, to,
        duration);
}

// Touches pass through rather than greying the item out: its look is set by the fade alone.
void TakeTouches(engine::ui::CanvasGroup& group, bool take) { group.SetBlocksRaycasts(take); }
}  // namespace

void TopCanvasController::Awake() { Instance = this; }

void TopCanvasController::OnDestroy() {
    // A newer bar may have taken Instance since; only the bar still registered clears it.
    if (Instance.Get() == this) Instance.Reset();
}

void TopCanvasController::SetMode(TopCanvasMode mode) {
    if (mode == _currentMode) return;
    switch (mode) {
        case TopCanvasMode::Hidden:
            // Only the position changes. Item fades stay as they were, because both other modes
            // set them again on the way back.
            Hide();
            break;
        case TopCanvasMode::SourcesOnly:
            if (_currentMode == TopCanvasMode::Hidden) ShowFromHidden();
            ShowCompact();
            break;
        case TopCanvasMode::Full:
            if (_currentMode == TopCanvasMode::Hidden) ShowFromHidden();
            ShowFromCompact();
            break;
    }
    // Stored last, since the cases above compare with the look being left to decide whether the
    // bar must slide in.
    _currentMode = mode;
}

void TopCanvasController::MovePanelTo(float y, engine::Ease ease) {
    engine::ui::RectTransform& panel = *_panelRoot;
    engine::Tweens::Kill(panel);
    engine::Tweens::To(
        &panel, [&panel] { return panel.anchoredPosition().y; },
        [&panel](float v) { panel.SetAnchoredPositionY(v); }, y, duration)
        .SetEase(ease);
}

void TopCanvasController::Hide() {
    // The target depends on the panel's current height: a height of 100 gives 150, against -50 at
    // rest.
    MovePanelTo(_panelRoot->rect().height + kOffscreenMargin, engine::Ease::InBack);
}

void TopCanvasController::ShowFromHidden() { MovePanelTo(kRestingY, engine::Ease::OutBack); }

// The same alpha goes to the items and to the shading plate, which full mode fades to 0.
void TopCanvasController::ShowCompact() { FadeItems(compactAlpha, compactAlpha, false); }

void TopCanvasController::ShowFromCompact() { FadeItems(1.0f, 0.0f, true); }

void TopCanvasController::FadeItems(float itemsAlpha, float shadowAlpha, bool takeTouches) {
    for (const auto& item : _otherItems) {
        if (!item) continue;
        Fade(*item, itemsAlpha, duration);
        TakeTouches(*item, takeTouches);
    }
    // The name plate only stops or starts taking touches; its alpha is not changed here.
    if (_PlateCanvasGroup) TakeTouches(*_PlateCanvasGroup, takeTouches);
    if (_shadowPlateCanvasGroup) Fade(*_shadowPlateCanvasGroup, shadowAlpha, duration);
}
