// Ear clipping into triangles, then Hertel-Mehlhorn merging into convex pieces.
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace engine {
namespace {

using Indexes = std::vector<int>;

// Box2D welds hull points closer than half its linear slop; closer input points would vanish.
constexpr float kWeldDistance = 0.0025f;
// Compared with cross products, which are twice a triangle's area, and with the area of the whole
// outline.
constexpr float kAreaEpsilon = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, negative
// when it turns right. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points. The unit square from (0,0) adds 0 + 1 + 1 +
// 0 = 2, so its area is 1.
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
        // Measured from the last point kept, not the last one read, so tiny steps cannot add up
        // unseen: of x = 0, 0.002, 0.004 the middle one goes and the third stays.
        if (points.empty() || (p - points.back()).magnitude() > kWeldDistance) points.push_back(p);
    }
    // The outline closes by itself, so a last point that repeats the first would form an edge of
    // no length.
    while (points.size() > 1 && (points.front() - points.back()).magnitude() <= kWeldDistance)
        points.pop_back();
    // Removing a point gives its neighbours new corners, which may be straight in turn; the sweep
    // repeats until one removes nothing.
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3;) {
            const Vector2 prev = points[(i + points.size() - 1) % points.size()];
            const Vector2 next = points[(i + 1) % points.size()];
            // Also catches a spike that runs out and back along the same line, since its cross
            // product is zero too.
            if (std::abs(Cross(prev, points[i], next)) <= kAreaEpsilon) {
                // The next point slides into slot i, so the index must not advance.
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    return points;
}

// True when each segment's ends lie on different sides of the other's line. For (0,0)-(2,2) and
// (0,2)-(2,0) the four values are -4, 4, 4, -4. A zero counts with the negative side.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool SelfIntersects(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    // Tests each pair of edges once. Edges i and i + 1 share a corner, so j starts two further on.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counter-clockwise triangle. Points on the border count as inside, so an ear is refused
// when another corner touches it.
bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

/// Ear clipping over a linked ring, going on from the last ear instead of starting over, so an
/// outline of n corners takes about n² steps rather than n³.
std::vector<Indexes> Triangulate(const std::vector<Vector2>& p) {
    // Expects at least three counter-clockwise points; the ring is kept as indexes into p, which
    // stays unchanged.
    const int n = static_cast<int>(p.size());
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isEar = [&](int a, int b, int c) {
        if (Cross(p[a], p[b], p[c]) <= 0.0f) return false;  // reflex corner
        // Walks only the corners still in the ring, leaving out the ear's own three.
        for (int other = next[c]; other != a; other = next[other])
            if (InsideTriangle(p[other], p[a], p[b], p[c])) return false;
        return true;
    };
    std::vector<Indexes> triangles;
    int corner = 0, left = n, misses = 0;
    while (left > 3) {
        const int a = prev[corner], c = next[corner];
        if (isEar(a, corner, c)) {
            triangles.push_back({a, corner, c});
            next[a] = c;
            prev[c] = a;
            --left;
            misses = 0;
            // Clipping changed the corner at a, which may have become an ear, so the search goes
            // on there.
            corner = a;
        } else {
            // More misses than corners left means a full lap found no ear: with 5 left, the sixth
            // miss in a row throws.
            if (++misses > left)
                throw std::invalid_argument("polygon outline cannot be triangulated");
            corner = c;
        }
    }
    // The last three corners need no test. In total n corners give n - 2 triangles.
    triangles.push_back({prev[corner], corner, next[corner]});
    return triangles;
}

// Expects counter-clockwise order. The tolerance lets nearly straight corners pass.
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
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions
            // in the two.
            if (second[t] != b || second[(t + 1) % m] != a) continue;
            Indexes merged;
            // Takes all of `first` from b round to a, then what `second` has beyond the edge.
            // {0,1,2} and {0,2,3} share 2-0 and give {0,1,2,3}.
            for (std::size_t k = 0; k < n; ++k) merged.push_back(first[(s + 1 + k) % n]);
            for (std::size_t k = 2; k < m; ++k) merged.push_back(second[(t + k) % m]);
            return merged;
        }
    }
    return {};
}

/// Hertel-Mehlhorn: joins neighbouring pieces while the union stays convex and within
/// Box2D's vertex limit. Each piece's edges are looked up in a table of edges, so finding the
/// neighbour across an edge costs nothing like a scan over every piece.
std::vector<Indexes> MergeConvex(std::vector<Indexes> pieces, const std::vector<Vector2>& p) {
    // Unique because b is less than the point count, and different for each direction: with 10
    // points, 3 to 7 is 37 and 7 to 3 is 73.
    const auto edgeKey = [&](int a, int b) { return static_cast<long long>(a) * p.size() + b; };
    std::unordered_map<long long, std::size_t> owner;
    const auto own = [&](std::size_t i) {
        const Indexes& piece = pieces[i];
        for (std::size_t k = 0; k < piece.size(); ++k)
            owner[edgeKey(piece[k], piece[(k + 1) % piece.size()])] = i;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) own(i);
    std::vector<bool> alive(pieces.size(), true);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A union has new edges, so the piece is searched again from its first edge until no
        // neighbour fits.
        for (bool merged = alive[i]; merged;) {
            merged = false;
            const std::size_t size = pieces[i].size();
            for (std::size_t k = 0; k < size && !merged; ++k) {
                const auto found = owner.find(edgeKey(pieces[i][(k + 1) % size], pieces[i][k]));
                // An edge missing from the table lies on the outline and has nothing beyond it.
                if (found == owner.end() || found->second == i || !alive[found->second]) continue;
                Indexes joined = MergeAlongSharedEdge(pieces[i], pieces[found->second]);
                // The union has the corners of both less two: 6 and 4 make 8 and pass, 7 and 4
                // make 9 and do not.
                if (joined.empty() || joined.size() > kMaxConvexVertices || !IsConvex(joined, p))
                    continue;
                // The absorbed piece keeps its slot, so the indexes in `owner` stay valid.
                alive[found->second] = false;
                pieces[i] = std::move(joined);
                own(i);
                merged = true;
            }
        }
    }
    std::vector<Indexes> result;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (alive[i]) result.push_back(std::move(pieces[i]));
    return result;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline) {
    std::vector<Vector2> points = Clean(outline);
    if (points.size() < 3)
        throw std::invalid_argument("polygon needs at least three distinct points");
    const float area = SignedArea(points);
    if (std::abs(area) <= kAreaEpsilon) throw std::invalid_argument("polygon has no area");
    // The ear and convexity tests read a left turn as convex, so a clockwise outline is turned
    // round first.
    if (area < 0.0f) std::reverse(points.begin(), points.end());
    if (SelfIntersects(points)) throw std::invalid_argument("polygon outline crosses itself");

    // A square becomes two triangles here and then one piece of four corners.
    const std::vector<Indexes> pieces = MergeConvex(Triangulate(points), points);
    std::vector<std::vector<Vector2>> result;
    for (const Indexes& piece : pieces) {
        std::vector<Vector2>& out = result.emplace_back();
        for (const int i : piece) out.push_back(points[i]);
    }
    return result;
}

}  // namespace engine
