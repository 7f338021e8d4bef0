// The look of passing the distance record: the record marker flies from the strip into the
// record badge, which fades in with the extra-distance text and punches.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace RecordFlight {

/// Seconds from the start to the end of the look.
inline constexpr float kSeconds = 0.95f;

/// Moves `marker` under the badge's parent (keeping its place), shows the badge at alpha 0 and
/// plays the look on game time with tweens bound to `owner`; at the end hides the marker and
/// calls `done`. `extraText` (may be null) fades in with the badge.
void Play(engine::Component& owner, engine::ui::RectTransform& marker,
          engine::ui::RectTransform& badge, engine::GameObject* extraText,
          std::function<void()> done);

}  // namespace RecordFlight
