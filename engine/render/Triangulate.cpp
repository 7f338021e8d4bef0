// Ear clipping over a linked ring of corner indices.
#include "engine/render/Triangulate.h"

#include <algorithm>
#include <stdexcept>

namespace engine::render {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn. With o (0,0), a (1,0)
// and b (0,1) it gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching the
// triangle's border also blocks an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

float TwiceSignedArea(std::span<const Vector2> outline) {
    float area = 0.0f;
    // j trails i and starts at the last corner, which closes the outline. The unit square sums to
    // 2; an empty outline skips the loop and gives 0.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    return area;
}

std::vector<int> Triangulate(std::span<const Vector2> outline) {
    if (outline.size() < 3) throw std::invalid_argument("a polygon needs at least three corners");
    // The ring, counter-clockwise, without repeated corners.
    std::vector<int> ring;
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (ring.empty() || !(outline[ring.back()] == outline[i]))
            ring.push_back(static_cast<int>(i));
    while (ring.size() > 1 && outline[ring.front()] == outline[ring.back()]) ring.pop_back();
    // Only the ring is reversed, so the indices returned still refer to the caller's order.
    if (TwiceSignedArea(outline) < 0.0f) std::reverse(ring.begin(), ring.end());

    std::vector<int> triangles;
    std::size_t i = 0, sinceLastEar = 0;
    while (ring.size() >= 3) {
        const std::size_t n = ring.size();
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0. The
        // modulo also covers i equal to n, which happens after the ring's last corner was erased.
        const int prev = ring[(i + n - 1) % n], cur = ring[i % n], next = ring[(i + 1) % n];
        const Vector2 a = outline[prev], b = outline[cur], c = outline[next];
        const float turn = Cross(a, b, c);
        bool ear = turn > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int other = ring[k];
            if (other == prev || other == cur || other == next) continue;
            const Vector2 p = outline[other];
            // A different corner at the same position as a, b or c does not block the ear.
            if (!(p == a || p == b || p == c) && InTriangle(p, a, b, c)) ear = false;
        }
        if (ear || turn == 0.0f) {
            // A collinear corner is dropped without a triangle.
            if (ear) triangles.insert(triangles.end(), {prev, cur, next});
            // i stays put and now points at the following corner. A counter-clockwise square gives
            // {3,0,1}, then {3,1,2}, and the ring of two ends the loop.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
            sinceLastEar = 0;
            continue;
        }
        // The ring has not shrunk for more than a full round, so no corner can be clipped and the
        // loop would run forever.
        if (++sinceLastEar > n) throw std::invalid_argument("the polygon's outline crosses itself");
        i = (i + 1) % n;
    }
    return triangles;
}

}  // namespace engine::render
