// Where a tutorial step puts its highlight, press area and hand around a control, in the
// overlay's units: plain arithmetic, kept apart from the widgets that show it.
#pragma once

#include "engine/core/Vector.h"
#include "menus/tutorial/TutorialUnit.h"

namespace tutorial_geometry {

/// Units the hand swings toward its button and back.
inline constexpr float kHandSwing = 20.0f;

/// The direction a side stands for; the diagonals are not normalised, and a value outside the
/// eight sides gives (0, 0).
engine::Vector2 Direction(IndicatorRelativePosition side);

struct Area {
    engine::Vector2 size;
    /// Centre, in the overlay's units.
    engine::Vector2 position;
};

/// A control's rect grown by margins: the size gains left + right and top + bottom, the centre
/// moves by the integer halves of right - left and top - bottom.
Area Grown(const Area& control, const TutorialMargins& margins);

struct Hand {
    engine::Vector2 position;
    /// Degrees about the screen's normal; the unturned hand points along +x.
    float rotation = 0.0f;
    /// The far end of its swing, toward the button.
    engine::Vector2 swingTo;
};

/// The hand on `side` of the button, beyond the margin of that side, pointing back at it.
Hand HandBeside(const Area& button, const TutorialMargins& margins, IndicatorRelativePosition side);

}  // namespace tutorial_geometry
