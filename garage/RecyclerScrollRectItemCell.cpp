// Showing one rim in its list cell.
#include "garage/RecyclerScrollRectItemCell.h"

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace {

// Fills a list cell from one rim and animates its scale in real time, not game time. Cells are
// reused, so ConfigureCell sets every visible part again and replaces the press action, while
// Start adds a single button listener that runs whichever action is stored at the moment of the
// press.
engine::Tween ScaleTo(engine::Transform& t, engine::Component& owner, float to, float seconds) {
    return engine::Tweens::To(
               &owner, [&t] { return t.localScale().x; },
               [&t](float s) { t.SetLocalScale({s, s, 1}); }, to, seconds)
        .SetTime(engine::TimeKind::Real);
}

}  // namespace

void RecyclerScrollRectItemCell::ConfigureCell(const WheelRingInCar& rim, bool isLock,
                                               bool isSelected, bool EnableOutline, int cellIndex,
                                               std::function<void()> onBtnClickAction) {
    _cellIndex = cellIndex;
    _wheelRingInCar = rim;
    const WheelRing& ring = *rim.wheelRing;
    WheelRingImg->SetSprite(ring.RingSp);
    RingHighlightImg->gameObject().SetActive(ring.hasHighlight);
    if (ring.hasHighlight) RingHighlightImg->SetSprite(ring.HighlightSp);
    lockSign->SetActive(isLock);
    tickSign->SetActive(isSelected);
    engine::Transform& t = transform();
    // The tweens belong to this cell, so this stops a pop still running from its previous use;
    // otherwise two tweens would write the same scale.
    engine::Tweens::Kill(*this);
    if (EnableOutline)
        ScaleTo(t, *this, 1.2f, 0.15f).OnComplete([this, &t] { ScaleTo(t, *this, 1.1f, 0.15f); });
    else
        ScaleTo(t, *this, 1.0f, 0.3f);
    onBtnClick = std::move(onBtnClickAction);
}

void RecyclerScrollRectItemCell::Start() {
    if (auto* button = GetComponent<engine::ui::Button>())
        button->onClick().AddListener([this] {
            if (onBtnClick) onBtnClick();
        });
    // With the pivot in the middle, the cell grows evenly to all sides.
    engine::ui::RequireRect(*this).SetPivot({0.5f, 0.5f});
}
