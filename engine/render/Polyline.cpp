// Thick polyline strips.
#include "engine/render/Polyline.h"

#include <algorithm>

namespace engine::render {
namespace {

// Turns a chain of points into triangles. Each point is pushed to both sides along the averaged
// normal of the segments meeting there, then each segment joins its two point pairs with two
// triangles. Normals come from x and y alone; z is carried through.
Vector2 Normal(Vector3 from, Vector3 to) {
    const Vector2 d = Vector2{to.x - from.x, to.y - from.y}.normalized();
    return {-d.y, d.x};
}

}  // namespace

Mesh PolylineStrip(std::span<const Vector3> points, float width, bool closed) {
    Mesh mesh;
    const std::size_t n = points.size();
    if (n < 2 || width <= 0.0f) return mesh;
    const float half = width * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        const Vector3 p = points[i];
        const Vector2 before =
            hasPrev ? Normal(points[(i + n - 1) % n], p) : Normal(p, points[i + 1]);
        const Vector2 after = hasNext ? Normal(p, points[(i + 1) % n]) : before;
        Vector2 miter = (before + after).normalized();
        if (miter == Vector2{}) miter = before;  // a full turn back
        const float cosine = miter.x * before.x + miter.y * before.y;
        // Dividing by the cosine keeps the width even through a bend: width 2 at a right angle
        // gives 1 / 0.707 = 1.41.
        const float length = std::min(half / std::max(cosine, 1e-3f), width);
        const Vector3 offset{miter.x * length, miter.y * length, 0.0f};
        mesh.points.push_back(p + offset);
        mesh.points.push_back(p - offset);
    }
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        // Point i owns vertices 2i and 2i + 1; the modulo leads a closed strip back to vertex 0.
        const int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    return mesh;
}

}  // namespace engine::render
