// Tutorial step geometry.
#include "menus/tutorial/TutorialGeometry.h"

#include <cmath>
#include <numbers>

namespace tutorial_geometry {

// Turns a side into a direction and uses it to place a hand beside a control, and separately grows
// a control's area by margins. Everything is computed from the arguments, with y pointing up, and
// no state is kept.
engine::Vector2 Direction(IndicatorRelativePosition side) {
    switch (side) {
        case IndicatorRelativePosition::Up: return {0, 1};
        case IndicatorRelativePosition::Down: return {0, -1};
        case IndicatorRelativePosition::Left: return {-1, 0};
        case IndicatorRelativePosition::Right: return {1, 0};
        case IndicatorRelativePosition::UpLeft: return {-1, 1};
        case IndicatorRelativePosition::UpRight: return {1, 1};
        case IndicatorRelativePosition::DownLeft: return {-1, -1};
        case IndicatorRelativePosition::DownRight: return {1, -1};
    }
    return {0, 0};
}

Area Grown(const Area& control, const TutorialMargins& margins) {
    // With margins left 10, right 21, top 5 and bottom 0, a 100 by 50 control becomes 131 by 55
    // and its centre moves by (5, 2), the halves being cut to whole units.
    return {control.size + engine::Vector2{static_cast<float>(margins.left + margins.right),
                                           static_cast<float>(margins.top + margins.bottom)},
            control.position + engine::Vector2{static_cast<float>((margins.right - margins.left) / 2),
                                               static_cast<float>((margins.top - margins.bottom) / 2)}};
}

Hand HandBeside(const Area& button, const TutorialMargins& margins, IndicatorRelativePosition side) {
    const engine::Vector2 d = Direction(side);
    const int mx = d.x > 0 ? margins.right : d.x < 0 ? margins.left : 0;
    const int my = d.y > 0 ? margins.top : d.y < 0 ? margins.bottom : 0;
    Hand hand;
    // A button 100 wide centred at x 0 with a right margin of 10 puts a right-side hand at x 60.
    hand.position = button.position + engine::Vector2{d.x * (button.size.x / 2 + static_cast<float>(mx)),
                                                      d.y * (button.size.y / 2 + static_cast<float>(my))};
    // The direction is negated to face the button: a hand above it gets -90 degrees and points
    // down.
    hand.rotation = std::atan2(-d.y, -d.x) * 180.0f / std::numbers::pi_v<float>;
    // Diagonals have length √2, so their swing covers about 28 units instead of 20.
    hand.swingTo = hand.position - d * kHandSwing;
    return hand;
}

}  // namespace tutorial_geometry
