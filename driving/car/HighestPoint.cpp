// The highest point of a collider.
#include "driving/car/HighestPoint.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeColliders2D.h"

namespace {

using engine::Vector2;

/// Shapes ignore the object's scale, so only its position and rotation place a local point.
Vector2 ToWorld(const engine::Transform& transform, Vector2 local) {
    const float radians = transform.rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vector3 origin = transform.position();
    return {origin.x + c * local.x - s * local.y, origin.y + s * local.x + c * local.y};
}

// Lists the local points that can be the top, collider offset included. The result is empty for a
// kind not handled here and for a polygon without points.
std::vector<Vector2> Candidates(const engine::Collider2D& collider) {
    const Vector2 offset = collider.offset();
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        const Vector2 h = box->size() * 0.5f;
        // The side middles in the order top, bottom, left, right; on equal heights this order
        // decides.
        return {offset + Vector2{0, h.y}, offset - Vector2{0, h.y}, offset - Vector2{h.x, 0},
                offset + Vector2{h.x, 0}};
    }
    if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
        const std::vector<Vector2>& points = polygon->points();
        std::vector<Vector2> middles;
        // The modulo joins the last point to the first, closing the outline. Points (0, 0), (2,
        // 0), (1, 2) give the middles (1, 0), (1.5, 1) and (0.5, 1); unrotated, the last two tie
        // and (1.5, 1) wins as the earlier one.
        for (std::size_t k = 0; k < points.size(); ++k)
            middles.push_back(offset + (points[k] + points[(k + 1) % points.size()]) * 0.5f);
        return middles;
    }
    return {};
}

}  // namespace

Vector2 GetHighestPoint(const engine::Collider2D* collider) {
    if (!collider) {
        engine::Log::Warning("The bar has no collider to tie the rope to");
        return {};
    }
    const engine::Transform& transform = collider->transform();
    // The radius is added after the move to world space, because a circle's top is straight above
    // its centre however the object is turned.
    if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider))
        return ToWorld(transform, collider->offset()) + Vector2{0, circle->radius()};
    const std::vector<Vector2> candidates = Candidates(*collider);
    if (candidates.empty()) {
        engine::Log::Warning("Collider type not handled.");
        return {};
    }
    Vector2 highest = ToWorld(transform, candidates.front());
    for (const Vector2& candidate : candidates) {
        // Heights are compared in world space, since rotation can make any side the highest.
        const Vector2 world = ToWorld(transform, candidate);
        // The strict comparison keeps the earlier candidate on a tie.
        if (world.y > highest.y) highest = world;
    }
    return highest;
}
