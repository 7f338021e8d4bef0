// Draws a physics body's object between its last two physics poses, so that motion looks
// smooth when frames and physics steps do not line up.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/PoseSource.h"

class InterpolatedBody : public engine::Component, public engine::render::PoseSource {
public:
    engine::render::Pose2D RenderPose() const override;
};
