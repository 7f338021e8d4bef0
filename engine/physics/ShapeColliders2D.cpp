// Box2D shapes for each collider kind, and the checks on their sizes and points.
#include "engine/physics/ShapeColliders2D.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <stdexcept>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/TrackWinding.h"

namespace engine {
namespace {
using physics_detail::ToB2;

// Checks the measurements and points of four collider kinds and turns them into Box2D shapes in
// the body's frame. Constructors and setters reject bad input before it is stored, so EmitShapes
// can build from its fields without checking again. A setter stores the new geometry and then
// calls Rebuild. Each EmitShapes applies the local offset first and toBody second, and passes
// stack-built shapes to the sink, which must take what it needs before returning.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

CircleCollider2D::CircleCollider2D(float radius, const Collider2DDef& def) : Collider2D(def) {
    if (!Positive(radius)) throw std::invalid_argument("CircleCollider2D radius must be > 0");
    radius_ = radius;
}

// A rejected radius, including NaN or infinity, throws before anything changes, so the old circle
// stays in use.
void CircleCollider2D::SetRadius(float radius) {
    if (!Positive(radius)) throw std::invalid_argument("CircleCollider2D radius must be > 0");
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const {
    b2CircleShape circle;
    circle.m_radius = radius_;
    circle.m_p = b2Mul(toBody, ToB2(offset()));
    emit(circle);
}

BoxCollider2D::BoxCollider2D(Vector2 size, const Collider2DDef& def) : Collider2D(def) {
    if (!Positive(size.x) || !Positive(size.y))
        throw std::invalid_argument("BoxCollider2D size must be > 0 in both directions");
    size_ = size;
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (!Positive(size.x) || !Positive(size.y))
        throw std::invalid_argument("BoxCollider2D size must be > 0 in both directions");
    size_ = size;
    Rebuild();
}

void BoxCollider2D::EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of 4 by 2 passes 2 and 1. The centre and angle are
    // given in the body's frame, which lets a collider turned relative to its body keep its tilt.
    box.SetAsBox(size_.x / 2, size_.y / 2, b2Mul(toBody, ToB2(offset())), toBody.q.GetAngle());
    emit(box);
}

PolygonCollider2D::PolygonCollider2D(std::span<const Vector2> points, const Collider2DDef& def)
    : Collider2D(def), points_(points.begin(), points.end()), pieces_(DecomposeConvex(points)) {}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    // Decomposition comes first because it can throw; the old outline and pieces then both survive
    // and still match each other.
    pieces_ = DecomposeConvex(points);
    points_.assign(points.begin(), points.end());
    Rebuild();
}

void PolygonCollider2D::EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const {
    for (const std::vector<Vector2>& piece : pieces_) {
        // The fixed buffer relies on DecomposeConvex keeping each piece within kMaxConvexVertices.
        b2Vec2 vertices[kMaxConvexVertices];
        for (std::size_t i = 0; i < piece.size(); ++i)
            vertices[i] = b2Mul(toBody, ToB2(piece[i] + offset()));
        b2PolygonShape polygon;
        polygon.Set(vertices, static_cast<int>(piece.size()));
        emit(polygon);
    }
}

namespace {
// Returns a copy only if the points pass, so it can run inside the constructor's initialiser list
// and ahead of the assignment in SetPoints.
std::vector<Vector2> CheckedChain(std::span<const Vector2> points) {
    if (std::string problem = ChainPointsProblem(points); !problem.empty())
        throw std::invalid_argument("EdgeCollider2D: " + problem);
    return {points.begin(), points.end()};
}
}  // namespace

EdgeCollider2D::EdgeCollider2D(std::span<const Vector2> points, const Collider2DDef& def)
    : Collider2D(def), points_(CheckedChain(points)) {}

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    points_ = CheckedChain(points);
    Rebuild();
}

void EdgeCollider2D::EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const {
    // Box2D chains collide on the right of their order; ours on the left, hence the reversal.
    std::vector<b2Vec2> vertices;
    for (auto p = points_.rbegin(); p != points_.rend(); ++p)
        vertices.push_back(b2Mul(toBody, ToB2(*p + offset())));
    // Ghost vertices continue the end segments straight on, so nothing catches at the ends.
    const b2Vec2 before = vertices[0] + (vertices[0] - vertices[1]);
    // Indexing the second-to-last vertex is valid because CheckedChain demands two points. With no
    // offset or transform, points (0,0), (1,0) reverse to (1,0), (0,0), giving ghosts at (2,0)
    // before and (-1,0) after.
    const b2Vec2 after = vertices.back() + (vertices.back() - vertices[vertices.size() - 2]);
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int>(vertices.size()), before, after);
    emit(chain);
}

}  // namespace engine
