// The Camera component: what part of the world a frame shows. Level cameras project the z = 0
// plane as a perspective camera at negative z does (its z is the zoom); menu cameras are
// orthographic. Cameras look along +z and do not rotate.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {

enum class Projection { Perspective, Orthographic };

/// What a camera does with the target before drawing: fill it, or draw over what is there.
enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
public:
    Projection projection() const { return projection_; }
    void SetProjection(Projection p) { projection_ = p; }
    /// Vertical field of view, degrees (perspective); throws std::invalid_argument outside (0,
    /// 180).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Half the visible height, world units (orthographic); throws unless positive.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    /// Cameras draw in ascending depth; later ones draw over earlier ones.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClear clear() const { return clear_; }
    void SetClear(CameraClear clear) { clear_ = clear; }
    /// The fill colour of SolidColor.
    Color background() const { return background_; }
    void SetBackground(Color c) { background_ = c; }
    /// Object layers drawn, one bit per layer (see Layers); all by default.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    /// Draws into this texture instead of the screen when set.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    /// Visible height in world units of the plane at `planeZ`; 0 when that plane is not in front.
    float VisibleHeight(float planeZ = 0.0f) const;
    /// Pixels per world unit on the plane at `planeZ` for an output `screenHeight` pixels tall.
    float PixelsPerUnit(float planeZ, int screenHeight) const;
    /// Screen pixel (x right, y down) of a world point for an output of `screen` pixels.
    Vector2 WorldToScreen(Vector3 world, SDL_Point screen) const;
    /// The point on the plane at `planeZ` seen at a screen pixel.
    Vector3 ScreenToWorld(Vector2 pixel, SDL_Point screen, float planeZ = 0.0f) const;

private:
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_ = Color::FromBytes(28, 36, 52);
    int cullingMask_ = ~0;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine::render
