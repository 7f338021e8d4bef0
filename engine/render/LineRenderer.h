// Draws a polyline of a given width and colour through points in the object's local space.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace engine::render {

class LineRenderer : public Drawable {
public:
    /// Local-space points; fewer than two draw nothing.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
    /// World units across.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Joins the last point back to the first.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Draw(DrawContext& context, const Matrix2D& world) override;

private:
    std::vector<Vector2> points_;
    float width_ = 0.1f;
    Color color_;
    bool loop_ = false;
};

/// `points` taken to world space by `world`.
std::vector<Vector3> ToWorld(const Matrix2D& world, const std::vector<Vector2>& points);

}  // namespace engine::render
