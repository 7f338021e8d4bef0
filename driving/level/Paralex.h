// A background tile that keeps up with the camera in steps of its own width.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class Paralex : public engine::Component {
public:
    /// The camera object ("Main Camera").
    engine::Ref<engine::GameObject> Cam;
    /// The tile's x.
    float startPos = 0.0f;
    /// The tile's width.
    float spriteSize = 0.0f;
    float distance = 0.0f;
    engine::Vector3 targetPos;
    engine::Ref<engine::render::Camera> camera;

    void Start() override;
    void LateUpdate() override;

private:
    void MoveTo(float x);
};
