// Draws a physics body's object between its last two physics poses, so that motion looks
// smooth when frames and physics steps do not line up.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/PoseSource.h"

namespace engine {

class InterpolatedBody : public Component, public render::PoseSource {
public:
    render::Pose2D RenderPose() const override;
};

}  // namespace engine
