// The collider shapes: circle, box, convex-decomposed polygon and one-sided edge chain.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    /// Throws std::invalid_argument unless radius > 0 (units).
    explicit CircleCollider2D(float radius = 0.5f, const Collider2DDef& def = {});
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const override;

private:
    float radius_;
};

class BoxCollider2D final : public Collider2D {
public:
    /// Full width and height in units; throws std::invalid_argument unless both are > 0.
    explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}, const Collider2DDef& def = {});
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const override;

private:
    Vector2 size_;
};

/// Any simple polygon; it is split into convex pieces of at most 8 vertices.
class PolygonCollider2D final : public Collider2D {
public:
    /// Throws std::invalid_argument for an outline DecomposeConvex rejects.
    explicit PolygonCollider2D(std::span<const Vector2> points, const Collider2DDef& def = {});
    /// The outline as given (local units), not the pieces.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);
    /// The convex pieces the outline was split into.
    const std::vector<std::vector<Vector2>>& pieces() const { return pieces_; }

protected:
    void EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const override;

private:
    std::vector<Vector2> points_;
    std::vector<std::vector<Vector2>> pieces_;
};

/// An open chain of edges with smooth junctions. One-sided: it collides on the left of its
/// point order, so a chain listed from left to right is solid from above (see
/// CheckTrackWinding).
class EdgeCollider2D final : public Collider2D {
public:
    /// Throws std::invalid_argument for fewer than two points or neighbours closer than 0.005.
    explicit EdgeCollider2D(std::span<const Vector2> points, const Collider2DDef& def = {});
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::span<const Vector2> points);

protected:
    void EmitShapes(const b2Transform& toBody, const ShapeSink& emit) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
