// A rope picture stretched from a fixed anchor to a moving point (a swinging barrier, a load).
#pragma once

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class RopeRenderer : public engine::Component {
public:
    /// Rope width, units.
    static constexpr float kWidth = 0.12f;

    /// The fixed end; its place at wake-up is kept even if it moves later.
    engine::Ref<engine::GameObject> ancherPoint;
    /// The moving end.
    engine::Ref<engine::GameObject> roopPointOnTrunk;
    /// The rope's picture: a unit square on this object, stretched by its scale.
    engine::Ref<engine::render::SpriteRenderer> ropeRenderer;
    engine::Vector2 ancherPos;
    engine::Vector2 roopPointOnTrunkPos;
    engine::Vector2 dir;
    float distance = 0.0f;
    /// Degrees.
    float angle = 0.0f;

    void Awake() override;
    void Update() override;

private:
    bool _ends = false;
};
