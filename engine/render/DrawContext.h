// What a renderer draws with: one camera's projection onto one target, and textures for images.
#pragma once

#include <SDL.h>

#include <array>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

namespace engine::render {

/// Corners of a world-space quad: bottom-left, bottom-right, top-right, top-left.
using Quad = std::array<Vector3, 4>;

class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, TextureCache& textures, const Camera& camera,
                SDL_Point screen)
        : renderer_(renderer), textures_(textures), camera_(camera), screen_(screen) {}

    const Camera& camera() const { return camera_; }
    /// Output size, pixels.
    SDL_Point screen() const { return screen_; }
    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() const { return textures_; }

    /// Triangles of one colour: `points` in world space, three `indices` per triangle.
    void FillTriangles(std::span<const Vector3> points, std::span<const int> indices, Color color);
    /// `image` stretched over `quad`, tinted (alpha included); flips mirror the picture.
    void DrawImage(const Image& image, const Quad& quad, Color tint, bool flipX = false,
                   bool flipY = false);

private:
    /// False when a point is not in front of a perspective camera (nothing is drawn then).
    bool Project(Vector3 world, SDL_FPoint& pixel) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    const Camera& camera_;
    SDL_Point screen_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> visible_;  // indices of the triangles that reach the screen
};

}  // namespace engine::render
