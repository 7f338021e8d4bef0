// Projecting world geometry and handing it to SDL: upright images as rect copies, the rest as
// triangles.
#include "engine/render/DrawContext.h"

#include <algorithm>

#include "engine/render/QuadBlit.h"

namespace engine::render {
namespace {

/// Whether a triangle's pixel bounds miss the `screen` rectangle entirely.
bool OffScreen(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, SDL_Point screen) {
    const auto w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    return std::max({a.x, b.x, c.x}) < 0.0f || std::min({a.x, b.x, c.x}) > w ||
           std::max({a.y, b.y, c.y}) < 0.0f || std::min({a.y, b.y, c.y}) > h;
}

}  // namespace

bool DrawContext::Project(Vector3 world, SDL_FPoint& pixel) const {
    if (camera_.VisibleHeight(world.z) <= 0.0f) return false;
    const Vector2 p = camera_.WorldToScreen(world, screen_);
    pixel = {p.x, p.y};
    return true;
}

void DrawContext::FillTriangles(std::span<const Vector3> points, std::span<const int> indices,
                                Color color) {
    if (indices.empty()) return;
    vertices_.resize(points.size());
    const SDL_Color c = color.ToSdl();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!Project(points[i], vertices_[i].position)) return;
        vertices_[i].color = c;
        vertices_[i].tex_coord = {0.0f, 0.0f};
    }
    // The rasteriser costs per triangle even off screen; a long track is mostly off screen.
    visible_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int* t = &indices[i];
        if (!OffScreen(vertices_[t[0]].position, vertices_[t[1]].position,
                       vertices_[t[2]].position, screen_))
            visible_.insert(visible_.end(), t, t + 3);
    }
    if (visible_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       visible_.data(), static_cast<int>(visible_.size()));
}

void DrawContext::DrawImage(const Image& image, const Quad& quad, Color tint, bool flipX,
                            bool flipY) {
    // Texture corners for bottom-left, bottom-right, top-right, top-left (texture y runs down).
    const float left = flipX ? 1.0f : 0.0f, right = 1.0f - left;
    const float bottom = flipY ? 0.0f : 1.0f, top = 1.0f - bottom;
    const SDL_FPoint uv[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    SDL_Vertex corners[4];
    const SDL_Color c = tint.ToSdl();
    for (int i = 0; i < 4; ++i) {
        if (!Project(quad[i], corners[i].position)) return;
        corners[i].color = c;
        corners[i].tex_coord = uv[i];
    }
    if (BlitUpright(renderer_, textures_, image, corners, screen_)) return;
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, textures_.Get(image), corners, 4, kIndices, 6);
}

}  // namespace engine::render
