// The interpolation hook: a component that knows a smoother pose to draw its object at than the
// transform's (a physics body keeping its previous and current step) implements PoseSource.
// Renderers on that object and its children then draw at RenderPose() instead of the transform's
// world position and rotation; the transform's scale still applies.
#pragma once

#include "engine/core/Vector.h"

namespace engine::render {

struct Pose2D {
    Vector2 position;       ///< world units
    float rotation = 0.0f;  ///< degrees about z
};

class PoseSource {
public:
    virtual ~PoseSource() = default;
    /// World pose to draw at this frame.
    virtual Pose2D RenderPose() const = 0;
};

}  // namespace engine::render
