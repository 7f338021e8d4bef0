// Turning the screen's safe area into anchors.
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui {

// Divides the safe area's edges by the screen size to get anchor fractions, then zeroes size delta
// and position so the rect coincides with the anchor span.
void SafeArea::Start() {
    RectTransform& rect = RequireRect(*this);
    const Rect area = Screen::safeArea();
    const Vector2 screen = Screen::size();
    rect.SetAnchors({area.x / screen.x, area.y / screen.y},
                    {area.xMax() / screen.x, area.yMax() / screen.y});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace engine::ui
