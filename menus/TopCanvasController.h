// The main menu's top bar (counters, name plate, buttons) and its three looks while overlay
// windows show: everything, the counters only, or slid off the top of the screen.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "menus/TopCanvasMode.h"

class TopCanvasController : public engine::Component {
public:
    /// The last bar to wake.
    static inline engine::Ref<TopCanvasController> Instance;

    static constexpr const char* kTemplateName = "TopCanvas";

    // Template data.
    /// Anchored at the top edge; its vertical anchored position is animated.
    engine::Ref<engine::ui::RectTransform> _panelRoot;
    /// The bar's items other than the counters, faded in compact mode.
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _otherItems;
    engine::Ref<engine::ui::CanvasGroup> _PlateCanvasGroup;        ///< may be absent
    engine::Ref<engine::ui::CanvasGroup> _shadowPlateCanvasGroup;  ///< may be absent
    float duration = 0.2f;
    float compactAlpha = 0.7f;

    /// Moves the bar to a look; nothing when it already has it.
    void SetMode(TopCanvasMode mode);
    TopCanvasMode currentMode() const { return _currentMode; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFromHidden();
    void ShowFromCompact();
    void ShowCompact();
    void Hide();
    void MovePanelTo(float y, engine::Ease ease);
    /// Fades the other items and the shading plate, and lets the items and plate take touches.
    void FadeItems(float itemsAlpha, float shadowAlpha, bool takeTouches);

    TopCanvasMode _currentMode = TopCanvasMode::Full;
};
