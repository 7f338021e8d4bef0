// Position, rotation and scale of an object in its parent's space, and the object hierarchy.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

/// 2D affine transform (x/y plane) with z carried along; rotation in degrees about z.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a*x + c*y, y' = b*x + d*y
    float tx = 0, ty = 0;
    float z = 0, zScale = 1;

    static Matrix2D Compose(Vector3 position, float rotationDegrees, Vector3 scale);
    Matrix2D operator*(const Matrix2D& local) const;
    Vector3 Apply(Vector3 p) const;
    Matrix2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    /// Position relative to the parent, in world units.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { SetLocal(localPosition_, p); }
    /// Rotation about z relative to the parent, in degrees; kept as set, never wrapped.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { SetLocal(localRotation_, degrees); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { SetLocal(localScale_, s); }

    /// World-space position, rotation (degrees) and approximate scale.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    /// Remembered until this transform or one above it changes.
    Matrix2D LocalToWorld() const;
    /// A stamp of the world pose as it is now; a later change here or above gives another one.
    /// Cheap when nothing changed, so per-step syncs compare it before the pose itself.
    std::uint64_t PoseStamp() const {
        LocalToWorld();
        return worldChanges_;
    }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept (as far as a 2D affine allows).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by a path of names separated by '/', inactive objects included; null if none.
    Transform* Find(std::string_view path) const;
    /// The first descendant with this name at any depth (depth-first), inactive included.
    Transform* FindDeep(std::string_view name) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    /// Writes a local value; the world matrices here and below are recomputed only if it differs
    /// (bit for bit, so that a -0 written over 0 still counts).
    template <typename V>
    void SetLocal(V& field, V value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        WorldChanged();
    }
    void WorldChanged();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    mutable Matrix2D localToWorld_;
    mutable bool worldStale_ = true;  // when set, set on every descendant too
    std::uint64_t worldChanges_ = 0;  // times worldStale_ was set
};

}  // namespace engine
