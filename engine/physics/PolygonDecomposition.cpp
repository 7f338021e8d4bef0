// Ear clipping into triangles, then Hertel-Mehlhorn merging into convex pieces.
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using Indexes = std::vector<int>;

// Box2D welds hull points closer than half its linear slop; closer input points would vanish.
constexpr float kWeldDistance = 0.0025f;
constexpr float kAreaEpsilon = 1e-6f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0f;
}

/// Drops repeated points and points on a straight line through their neighbours.
std::vector<Vector2> Clean(std::span<const Vector2> outline) {
    std::vector<Vector2> points;
    for (const Vector2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw std::invalid_argument("polygon point is not a finite number");
        if (points.empty() || (p - points.back()).magnitude() > kWeldDistance) points.push_back(p);
    }
    while (points.size() > 1 && (points.front() - points.back()).magnitude() <= kWeldDistance)
        points.pop_back();
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 prev = points[(i + points.size() - 1) % points.size()];
            const Vector2 next = points[(i + 1) % points.size()];
            if (std::abs(Cross(prev, points[i], next)) <= kAreaEpsilon) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                break;
            }
        }
    }
    return points;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool SelfIntersects(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

std::vector<Indexes> Triangulate(const std::vector<Vector2>& p) {
    Indexes ring;
    for (int i = 0; i < static_cast<int>(p.size()); ++i) ring.push_back(i);
    std::vector<Indexes> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(p[a], p[b], p[c]) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (const int other : ring)
                if (other != a && other != b && other != c &&
                    InsideTriangle(p[other], p[a], p[b], p[c]))
                    empty = false;
            if (!empty) continue;
            triangles.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) throw std::invalid_argument("polygon outline cannot be triangulated");
    }
    triangles.push_back(ring);
    return triangles;
}

bool IsConvex(const Indexes& piece, const std::vector<Vector2>& p) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(p[piece[i]], p[piece[(i + 1) % n]], p[piece[(i + 2) % n]]) < -kAreaEpsilon)
            return false;
    return true;
}

/// The union of two pieces that share the edge a-b (a then b in `first`), or empty.
Indexes MergeAlongSharedEdge(const Indexes& first, const Indexes& second) {
    const std::size_t n = first.size(), m = second.size();
    for (std::size_t s = 0; s < n; ++s) {
        const int a = first[s], b = first[(s + 1) % n];
        for (std::size_t t = 0; t < m; ++t) {
            if (second[t] != b || second[(t + 1) % m] != a) continue;
            Indexes merged;
            for (std::size_t k = 0; k < n; ++k) merged.push_back(first[(s + 1 + k) % n]);
            for (std::size_t k = 2; k < m; ++k) merged.push_back(second[(t + k) % m]);
            return merged;
        }
    }
    return {};
}

bool MergeOnePair(std::vector<Indexes>& pieces, const std::vector<Vector2>& p) {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            Indexes merged = MergeAlongSharedEdge(pieces[i], pieces[j]);
            if (merged.empty() || merged.size() > kMaxConvexVertices || !IsConvex(merged, p))
                continue;
            pieces[i] = std::move(merged);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
            return true;
        }
    return false;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline) {
    std::vector<Vector2> points = Clean(outline);
    if (points.size() < 3)
        throw std::invalid_argument("polygon needs at least three distinct points");
    const float area = SignedArea(points);
    if (std::abs(area) <= kAreaEpsilon) throw std::invalid_argument("polygon has no area");
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    if (SelfIntersects(points)) throw std::invalid_argument("polygon outline crosses itself");

    std::vector<Indexes> pieces = Triangulate(points);
    while (MergeOnePair(pieces, points)) {
    }
    std::vector<std::vector<Vector2>> result;
    for (const Indexes& piece : pieces) {
        std::vector<Vector2>& out = result.emplace_back();
        for (const int i : piece) out.push_back(points[i]);
    }
    return result;
}

}  // namespace engine
