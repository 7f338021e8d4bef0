// Transform math and hierarchy bookkeeping.
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Turns local position, rotation and scale into a cached world matrix and keeps the parent and
// child links. Reads pull: LocalToWorld rebuilds a stale matrix from the parent's, recursing
// towards the root. Writes push: a changed local value or parent marks the transform and its
// descendants stale through WorldChanged. The world setters convert their argument into the
// parent's space and then use the local setters, so they mark the cache the same way.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Matrix2D Matrix2D::Compose(Vector3 p, float rotationDegrees, Vector3 s) {
    const float r = rotationDegrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    Matrix2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.z = p.z;
    m.zScale = s.z;
    return m;
}

// The right-hand matrix applies first, so the parent must stand on the left. A parent at x 10 with
// scale 2 and a child at x 3 give tx = 2 * 3 + 10 = 16.
Matrix2D Matrix2D::operator*(const Matrix2D& l) const {
    Matrix2D m;
    m.a = a * l.a + c * l.b;
    m.b = b * l.a + d * l.b;
    m.c = a * l.c + c * l.d;
    m.d = b * l.c + d * l.d;
    m.tx = a * l.tx + c * l.ty + tx;
    m.ty = b * l.tx + d * l.ty + ty;
    m.z = z + zScale * l.z;
    m.zScale = zScale * l.zScale;
    return m;
}

Vector3 Matrix2D::Apply(Vector3 p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + zScale * p.z};
}

Matrix2D Matrix2D::Inverse() const {
    const float det = Determinant();
    Matrix2D m;
    if (det == 0.0f || zScale == 0.0f) return m;  // degenerate scale: identity keeps callers finite
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the linear part inverted just above, so it must come after it. Scale 2 with tx 10 gives
    // m.a = 0.5 and tx = -5, which takes 16 back to 3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.zScale = 1.0f / zScale;
    m.z = -z / zScale;
    return m;
}

Matrix2D Transform::LocalToWorld() const {
    if (worldStale_) {
        const Matrix2D local = Matrix2D::Compose(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        worldStale_ = false;
    }
    return localToWorld_;
}

void Transform::WorldChanged() {
    // A stale transform has stale descendants already (a fresh one has fresh ancestors).
    if (worldStale_) return;
    worldStale_ = true;
    // Counts only the step from fresh to stale, so several writes between two reads count once.
    // PoseStamp therefore refreshes the matrix before reading the counter; otherwise a later
    // change could go uncounted.
    ++worldChanges_;
    for (Transform* child : children_) child->WorldChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->LocalToWorld().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Apply(world) : world);
}

float Transform::rotation() const {
    if (!parent_) return localRotation_;
    // A mirrored parent reverses the sense of turning: under a parent scaled (-1, 1) and not
    // rotated, a local 30 degrees is -30 in the world.
    const float sign = parent_->LocalToWorld().Determinant() < 0.0f ? -1.0f : 1.0f;
    return parent_->rotation() + sign * localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    if (!parent_) {
        SetLocalRotation(worldDegrees);
        return;
    }
    const float sign = parent_->LocalToWorld().Determinant() < 0.0f ? -1.0f : 1.0f;
    // The sign is its own inverse, so the same factor undoes rotation(): -1 * (-30 - 0) gives back
    // 30.
    SetLocalRotation(sign * (worldDegrees - parent_->rotation()));
}

Vector3 Transform::lossyScale() const {
    const Matrix2D m = LocalToWorld();
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // Column lengths lose their sign, so a mirroring is reported on x whichever axis caused it: a
    // scale of (2, -3) reads as (-2, 3).
    const float flip = m.Determinant() < 0.0f ? -1.0f : 1.0f;
    return {sx * flip, sy, m.zScale};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorld().Inverse().Apply(world);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    WorldChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refused before anything changes. A cycle would leave LocalToWorld and root() climbing
    // without end.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        throw std::invalid_argument("SetParent: an object cannot become its own descendant");
    // The world pose has to be taken while the old parent is still linked, because all three
    // getters work through it.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    owner_.BeforeParentChange(newParent);
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    WorldChanged();
    // Without this step the local values stay as they were and the object moves with its new
    // parent's space.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        // A parent scale of zero cannot be divided out, so the world scale is kept as the local
        // one. Otherwise world 6 under parent 2 gives local 3.
        auto ratio = [](float w, float p) { return p == 0.0f ? w : w / p; };
        SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)});
    }
    owner_.AfterParentChange();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name is taken for good; a namesake further on is not tried if
        // the rest of the path fails. An empty path returns this transform.
        for (const Transform* child : current->children_) {
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->owner_.name() == name) return child;
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;  // root objects keep no sibling order
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal, so the index is the place in the final list. With three siblings,
    // two remain and any larger index becomes 2, the end.
    const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

}  // namespace engine
