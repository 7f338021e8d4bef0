// Polyline drawing.
#include "engine/render/LineRenderer.h"

#include "engine/render/Polyline.h"

namespace engine::render {

// Draws a polyline by taking its local points to world space first and only then widening them
// into a strip, so the object's scale moves the points but leaves the width alone.
std::vector<Vector3> ToWorld(const Matrix2D& world, const std::vector<Vector2>& points) {
    std::vector<Vector3> out;
    out.reserve(points.size());
    for (Vector2 p : points) out.push_back(world.Apply({p.x, p.y, 0.0f}));
    return out;
}

void LineRenderer::Draw(DrawContext& context, const Matrix2D& world) {
    const Mesh mesh = PolylineStrip(ToWorld(world, points_), width_, loop_);
    context.FillTriangles(mesh.points, mesh.indices, color_.Faded(opacity()));
}

}  // namespace engine::render
